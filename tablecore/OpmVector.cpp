#include "tablecore/OpmVector.h"

#include "odm/OdmReader.h"
#include "tablecore/OdmEphemeris.h"
#include "tablecore/OdmText.h"
#include "text/NumberFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <utility>

namespace table {

namespace {

constexpr std::array<const char*, 6> kStateKeywords{"X", "Y", "Z", "X_DOT", "Y_DOT", "Z_DOT"};
constexpr int kMetresPerKmPower = 3;
constexpr char kVersion[] = "2.0";

TOpmRefusal Refusal(EOpmRefusal reason, const std::string& file, const odm::TEntry* entry) {
  TOpmRefusal r;
  r.reason = reason;
  r.file = file;
  if (entry) {
    r.line = entry->line;
    r.keyword = entry->keyword;
    r.value = entry->value;
  }
  return r;
}

odm::TEntry Entry(std::string keyword, std::string value, std::string unit = {}) {
  odm::TEntry e;
  e.keyword = std::move(keyword);
  e.value = std::move(value);
  e.hasUnit = !unit.empty();
  e.unit = std::move(unit);
  return e;
}

std::array<std::string, 6> PanelTexts(const TEpochFields& d) {
  return {std::to_string(d.year),   std::to_string(d.month),
          std::to_string(d.day),    std::to_string(d.hour),
          std::to_string(d.minute), std::to_string(d.second) + (d.fraction.empty() ? "" : "." + d.fraction)};
}

}  // namespace

std::variant<std::array<std::string, 6>, EUtcRefusal> DatePanelTexts(const matem::TCalendarTime& d,
                                                                     odm::ETimeScale scale) {
  const std::optional<std::string> epoch = EpochOfDate(d.year, d.month, d.day, d.hour, d.minute, d.second);
  if (!epoch) return EUtcRefusal::NotAnEpoch;
  const TUtcEpoch utc = EpochAsUtc(*epoch, scale);
  if (utc.refusal != EUtcRefusal::None) return utc.refusal;
  return PanelTexts(utc.utc);
}

const char* VectorCaption(EWindowVector vector) {
  switch (vector) {
    case EWindowVector::Absolute: return "АСК";
    case EWindowVector::J2000: return "J2000";
    case EWindowVector::Greenwich: return "ГВСК";
    case EWindowVector::Frozen: return "ГИСК";
  }
  return "";
}

TOpmRead ReadOpmFields(std::istream& in, const std::string& file) {
  try {
    odm::TOdmReader reader(in, file);
    if (reader.Type() != odm::EMessage::Opm) {
      TOpmRefusal r;
      r.file = file;
      r.value = odm::MessageName(reader.Type());
      return r;
    }
    TOpmFields fields;
    std::optional<odm::TBlock> metadata, state;
    for (odm::TEvent e = reader.Next(); e.kind != odm::EEvent::End; e = reader.Next()) {
      if (e.kind == odm::EEvent::Metadata) metadata = std::move(e.block);
      if (e.kind == odm::EEvent::DataBlock && e.block.kind == odm::EBlock::StateVector) state = std::move(e.block);
    }
    // The reader has checked that both are there and whole.
    const odm::TFrameAndScale mapped = odm::MapFrame(*metadata, file);
    if (mapped.frame == odm::EFrame::MeanJ2000)
      fields.vector = EWindowVector::J2000;
    else if (mapped.frame == odm::EFrame::TrueOfDate)
      fields.vector = EWindowVector::Absolute;
    else
      return Refusal(EOpmRefusal::FrameNotHere, file, metadata->Find("REF_FRAME"));
    if (const odm::TEntry* epoch = metadata->Find("REF_FRAME_EPOCH"); epoch && mapped.frame == odm::EFrame::TrueOfDate)
      return Refusal(EOpmRefusal::FrameOfEpoch, file, epoch);
    fields.scale = mapped.scale;
    fields.objectName = metadata->ValueOf("OBJECT_NAME");
    fields.objectId = metadata->ValueOf("OBJECT_ID");

    const odm::TEntry* epoch = state->Find("EPOCH");
    const TUtcEpoch utc = EpochAsUtc(epoch->value, mapped.scale);
    switch (utc.refusal) {
      case EUtcRefusal::None: break;
      case EUtcRefusal::Ut1: return Refusal(EOpmRefusal::Ut1, file, metadata->Find("TIME_SYSTEM"));
      case EUtcRefusal::Before1972: return Refusal(EOpmRefusal::Before1972, file, epoch);
      case EUtcRefusal::NotAnEpoch: return Refusal(EOpmRefusal::NotAnEpoch, file, epoch);
    }
    const TEpochFields& d = utc.utc;
    fields.date = {std::to_string(d.year),   std::to_string(d.month),
                   std::to_string(d.day),    std::to_string(d.hour),
                   std::to_string(d.minute), std::to_string(d.second) + (d.fraction.empty() ? "" : "." + d.fraction)};
    for (std::size_t k = 0; k < kStateKeywords.size(); ++k) {
      const std::string value = state->ValueOf(kStateKeywords[k]);
      fields.state[k] = k < 3 ? value : ScaledDecimal(value, kMetresPerKmPower).value_or(value);
    }
    return fields;
  } catch (const odm::TOdmError& e) {
    return e.Fault();
  }
}

std::variant<odm::TMessage, TOpmRefusal> OpmOfVector(const TOpmToWrite& v) {
  TOpmRefusal refusal;
  if (v.vector != EWindowVector::J2000 && v.vector != EWindowVector::Absolute) {
    refusal.reason = EOpmRefusal::VectorNotInMessages;
    refusal.value = VectorCaption(v.vector);
    return refusal;
  }
  for (const double x : v.state)
    if (!std::isfinite(x)) {
      refusal.reason = EOpmRefusal::NotFinite;
      refusal.value = text::ShortestText(x);
      return refusal;
    }
  const std::optional<std::string> epoch =
      EpochOfDate(v.date[0], v.date[1], v.date[2], v.date[3], v.date[4], v.date[5]);
  if (!epoch) {
    refusal.reason = EOpmRefusal::DateNotAnEpoch;
    for (const double x : v.date) refusal.value += (refusal.value.empty() ? "" : " ") + text::ShortestText(x);
    return refusal;
  }
  odm::TMessage m;
  m.type = odm::EMessage::Opm;
  m.header.entries = {Entry("CCSDS_OPM_VERS", kVersion),
                      Entry("COMMENT", std::string("orbconv: the main window's vector ") +
                                           (v.vector == EWindowVector::J2000 ? "J2000" : "ASK (true of date)")),
                      Entry("CREATION_DATE", v.creationDate.empty() ? CreationDateNow() : v.creationDate),
                      Entry("ORIGINATOR", kOriginator)};
  odm::TSegment segment;
  segment.metadata.kind = odm::EBlock::Metadata;
  segment.metadata.entries = {Entry("OBJECT_NAME", v.objectName), Entry("OBJECT_ID", v.objectId),
                              Entry("CENTER_NAME", "EARTH"),
                              Entry("REF_FRAME", v.vector == EWindowVector::J2000 ? "EME2000" : "TOD"),
                              Entry("TIME_SYSTEM", "UTC")};
  odm::TBlock state;
  state.kind = odm::EBlock::StateVector;
  state.entries.push_back(Entry("EPOCH", *epoch));
  for (std::size_t k = 0; k < kStateKeywords.size(); ++k) {
    const std::string shortest = text::ShortestText(v.state[k]);
    state.entries.push_back(
        k < 3 ? Entry(kStateKeywords[k], shortest, "km")
              : Entry(kStateKeywords[k], ScaledDecimal(shortest, -kMetresPerKmPower).value_or(shortest), "km/s"));
  }
  segment.data.push_back(std::move(state));
  m.segments.push_back(std::move(segment));
  return m;
}

std::string RussianText(const TOpmRefusal& r) {
  std::string where = r.file;
  if (r.line > 0) where += (where.empty() ? "" : ", ") + fmt::format("строка {}", r.line);
  std::string why;
  switch (r.reason) {
    case EOpmRefusal::NotOpm:
      why = fmt::format("это {}, а не OPM: сообщение из многих векторов откройте в окне «Таблица…»", r.value);
      break;
    case EOpmRefusal::FrameNotHere:
      why = fmt::format("{}: «{}»: в главное окно берутся векторы EME2000 (в «J2000») и TOD (в «АСК»); вектор "
                        "в этой системе переведите в окне «Таблица…» или командой orbconv-batch convert-odm",
                        r.keyword, r.value);
      break;
    case EOpmRefusal::FrameOfEpoch:
      why = fmt::format("{}: «{}»: система TOD задана на эту эпоху, а «АСК» — истинный экватор и равноденствие на "
                        "дату вектора",
                        r.keyword, r.value);
      break;
    case EOpmRefusal::Ut1:
      why = fmt::format("{}: UT1: дата главного окна — UTC, а UT1 − UTC даёт только файл параметров вращения "
                        "Земли; переведите сообщение в окне «Таблица…» или командой orbconv-batch convert-odm",
                        r.keyword);
      break;
    case EOpmRefusal::Before1972:
      why = fmt::format("{}: «{}»: до 1972 года TAI − UTC не целое число секунд, и эпоха не переводится в UTC точно",
                        r.keyword, r.value);
      break;
    case EOpmRefusal::NotAnEpoch: why = fmt::format("{}: «{}»: не эпоха", r.keyword, r.value); break;
    case EOpmRefusal::VectorNotInMessages:
      why = fmt::format("у системы «{}» нет имени в сообщениях CCSDS: это система программы; сохраняются как OPM "
                        "векторы «J2000» (EME2000) и «АСК» (TOD)",
                        r.value);
      break;
    case EOpmRefusal::DateNotAnEpoch:
      why = fmt::format("дата «{}» на панели «Дата и время» не записывается эпохой CCSDS (целые год, месяц, день, "
                        "час, минута и секунды от 0 до 60)",
                        r.value);
      break;
    case EOpmRefusal::NotFinite: why = fmt::format("в векторе значение «{}», а не конечное число", r.value); break;
  }
  return where.empty() ? why : where + ": " + why;
}

}  // namespace table
