#include "tablecore/OdmRows.h"

#include "odm/OdmReader.h"
#include "odm/OmmMeanElements.h"
#include "rows/TleState.h"
#include "tablecore/OdmText.h"
#include "text/NumberFormat.h"
#include "words/TleWords.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

namespace table {

namespace {

using odm::EFrame;

constexpr std::array<const char*, 6> kStateKeywords{"X", "Y", "Z", "X_DOT", "Y_DOT", "Z_DOT"};
// The message's km/s, the rows' m/s.
constexpr int kMetresPerKmPower = 3;

// A state's six texts as the row's values: the velocities in m/s.
// The epoch as the rows' calendar date; as written where it is none (the
// row then fails, marked, rather than being dropped).
std::string RowDate(std::string_view epoch) {
  const std::optional<TEpochFields> fields = ReadEpochFields(epoch);
  return fields ? CalendarText(*fields) : std::string(epoch);
}

void AppendState(std::string& out, std::string_view epoch, const std::array<std::string_view, 6>& values) {
  out += RowDate(epoch);
  for (std::size_t k = 0; k < values.size(); ++k) {
    out += ' ';
    out += k < 3 ? std::string(values[k]) : ScaledDecimal(values[k], kMetresPerKmPower).value_or("nan");
  }
}

void AppendObject(std::string& out, const TMessageRows& rows) {
  out += "  # ";
  out += odm::MessageName(rows.type);
  for (const std::string* s : {&rows.objectName, &rows.objectId})
    if (!s->empty()) {
      out += ' ';
      for (const char c : *s) out += c == '#' ? ' ' : c;
    }
}

class TRowsOfMessage {
public:
  explicit TRowsOfMessage(std::string file) : file_(std::move(file)) {}

  // A metadata block: the frame and time system of the rows after it.
  std::optional<TMessageRefusal> Metadata(const odm::TBlock& block, TMessageRows& rows) {
    const odm::TFrameAndScale mapped = odm::MapFrame(block, file_);
    const odm::TEntry* frame = block.Find("REF_FRAME");
    if (rows.segments++ == 0) {
      rows.frame = mapped;
      rows.frameName = block.ValueOf("REF_FRAME");
      rows.objectName = block.ValueOf("OBJECT_NAME");
      rows.objectId = block.ValueOf("OBJECT_ID");
    } else if (mapped.frame != rows.frame.frame) {
      return Refusal(EMessageRefusal::FramesDiffer, frame, rows.frameName);
    } else if (mapped.scale != rows.frame.scale) {
      return Refusal(EMessageRefusal::TimeSystemsDiffer, block.Find("TIME_SYSTEM"),
                     std::string(block.ValueOf("TIME_SYSTEM")));
    }
    const bool ofDate =
        mapped.frame == EFrame::TrueOfDate || mapped.frame == EFrame::MeanOfDate || mapped.frame == EFrame::Teme;
    if (const odm::TEntry* epoch = block.Find("REF_FRAME_EPOCH"); epoch && ofDate)
      return Refusal(EMessageRefusal::FrameOfEpoch, epoch, rows.frameName);
    firstOfSegment_ = true;
    return std::nullopt;
  }

  void State(std::string_view epoch, const std::array<std::string_view, 6>& values, TMessageRows& rows) {
    AppendState(rows.text, epoch, values);
    if (firstOfSegment_) AppendObject(rows.text, rows);
    firstOfSegment_ = false;
    rows.text += '\n';
    ++rows.rows;
  }

  TMessageRefusal Refusal(EMessageRefusal reason, const odm::TEntry* entry, std::string expected) const {
    TMessageRefusal r;
    r.reason = reason;
    r.file = file_;
    if (entry) {
      r.line = entry->line;
      r.keyword = entry->keyword;
      r.value = entry->value;
    }
    r.expected = std::move(expected);
    return r;
  }

private:
  std::string file_;
  bool firstOfSegment_ = true;
};

TMessageRead OpmOrOem(odm::TOdmReader& reader, const std::string& file) {
  TMessageRows rows;
  rows.type = reader.Type();
  TRowsOfMessage take(file);
  for (odm::TEvent e = reader.Next(); e.kind != odm::EEvent::End; e = reader.Next()) {
    switch (e.kind) {
      case odm::EEvent::Metadata:
        if (auto refusal = take.Metadata(e.block, rows)) return *refusal;
        break;
      case odm::EEvent::DataBlock:
        if (e.block.kind == odm::EBlock::StateVector) {
          std::array<std::string, 6> texts;
          for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = e.block.ValueOf(kStateKeywords[k]);
          take.State(e.block.ValueOf("EPOCH"), {texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}, rows);
        }
        break;
      case odm::EEvent::State: {
        const std::vector<std::string>& t = e.state.texts;
        rows.accelerationsLeftOut = rows.accelerationsLeftOut || e.state.hasAcceleration;
        take.State(e.state.epochText, {t[0], t[1], t[2], t[3], t[4], t[5]}, rows);
        break;
      }
      case odm::EEvent::Covariance: ++rows.covariances; break;
      default: break;
    }
  }
  if (rows.rows == 0) {
    TMessageRefusal r;
    r.file = file;
    return r;
  }
  return rows;
}

TMessageRead Omm(std::istream& in, const std::string& file) {
  const odm::TMessage omm = odm::ReadMessage(in, file);
  TMessageRows rows;
  rows.type = odm::EMessage::Omm;
  TRowsOfMessage take(file);
  const odm::TSegment& segment = omm.segments.front();
  if (auto refusal = take.Metadata(segment.metadata, rows)) return *refusal;
  if (rows.frame.frame != EFrame::Teme)
    return take.Refusal(EMessageRefusal::OmmNotTeme, segment.metadata.Find("REF_FRAME"), "TEME");
  // SGP4's state at the epoch, as an element set's row gives it.
  tle::TTle set;
  set.elements = odm::Sgp4Elements(omm, file);
  const odm::TBlock* mean = segment.FindBlock(odm::EBlock::MeanElements);
  const std::string epoch = mean ? mean->ValueOf("EPOCH") : std::string();
  set.epochYear = ReadEpochFields(epoch).value_or(TEpochFields{}).year;
  const rows::TTleEpochState state = rows::TleStateAtEpoch(set);
  if (state.fault != sgp4::ESgp4Fault::None) {
    TMessageRefusal r = take.Refusal(EMessageRefusal::Sgp4NoState, mean ? mean->Find("EPOCH") : nullptr, {});
    r.sgp4 = state.fault;
    return r;
  }
  std::array<std::string, 6> texts;
  const std::array<double, 6> values = conversions::ValuesOf(state.teme);
  for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = text::ShortestText(values[k]);
  // The velocities are m/s already: written as they stand.
  rows.text += RowDate(epoch);
  for (const std::string& t : texts) rows.text += ' ' + t;
  AppendObject(rows.text, rows);
  rows.text += '\n';
  rows.rows = 1;
  return rows;
}

std::string_view WithoutByteOrderMark(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

}  // namespace

TMessageRead MessageRows(std::istream& in, const std::string& file) {
  try {
    const std::streampos start = in.tellg();
    odm::TOdmReader reader(in, file);
    if (reader.Type() != odm::EMessage::Omm) return OpmOrOem(reader, file);
    in.clear();
    in.seekg(start);
    return Omm(in, file);
  } catch (const odm::TOdmError& e) {
    return e.Fault();
  }
}

bool LooksLikeMessage(std::string_view text) {
  text = WithoutByteOrderMark(text);
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return false;
  text.remove_prefix(first);
  if (text.starts_with("<")) return true;
  for (const std::string_view keyword : {"CCSDS_OPM_VERS", "CCSDS_OMM_VERS", "CCSDS_OEM_VERS"})
    if (text.starts_with(keyword)) return true;
  return false;
}

std::string RussianText(const TMessageRefusal& r) {
  std::string where = r.file;
  if (r.line > 0) where += (where.empty() ? "" : ", ") + fmt::format("строка {}", r.line);
  std::string why;
  switch (r.reason) {
    case EMessageRefusal::FramesDiffer:
      why = fmt::format("{}: сегмент в системе координат «{}», а первый сегмент — в «{}»; таблица переводит строки "
                        "одной системы",
                        r.keyword, r.value, r.expected);
      break;
    case EMessageRefusal::TimeSystemsDiffer:
      why = fmt::format("{}: сегмент в шкале времени «{}», а первый сегмент — в другой; таблица читает даты в одной "
                        "шкале",
                        r.keyword, r.value);
      break;
    case EMessageRefusal::FrameOfEpoch:
      why = fmt::format("{}: «{}»: система {} задана на эту эпоху, а программа берёт {} на дату каждого вектора",
                        r.keyword, r.value, r.expected, r.expected);
      break;
    case EMessageRefusal::OmmNotTeme:
      why = fmt::format("{}: «{}»: вектор SGP4 получается в TEME, а сообщение называет другую систему", r.keyword,
                        r.value);
      break;
    case EMessageRefusal::Sgp4NoState:
      why = std::string("SGP4 не даёт вектора на эпоху: ") + words::RussianSgp4Fault(r.sgp4);
      break;
    case EMessageRefusal::NoStates: why = "в сообщении нет ни одного вектора"; break;
  }
  return where.empty() ? why : where + ": " + why;
}

}  // namespace table
