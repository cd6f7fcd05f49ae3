#include "tablecore/OdmEphemeris.h"

#include "odm/Epoch.h"
#include "tablecore/OdmFrames.h"
#include "tablecore/OdmText.h"
#include "tablecore/TableRowConverter.h"
#include "tablecore/TableRowText.h"
#include "text/NumberFormat.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <span>
#include <string_view>
#include <utility>

namespace table {

namespace {

// The rows' m/s, the message's km/s.
constexpr int kKmPerMetrePower = -3;
constexpr std::size_t kStateValues = 6;
constexpr char kVersion[] = "2.0";
// The six cells of the date panel's form, year to second.
constexpr std::size_t kDateFieldCells = 6;

odm::TEntry Entry(std::string keyword, std::string value) {
  odm::TEntry e;
  e.keyword = std::move(keyword);
  e.value = std::move(value);
  return e;
}

// The row's date cell as an epoch: one ISO 8601 cell, or the six cells of
// the date panel's form.
std::optional<std::string> EpochOfCell(std::string_view cell) {
  rows::TRowTokens cells;
  SplitTableRow(cell, cells);
  if (cells.count == 1) {
    std::string iso(cells.tokens[0].text);
    for (char& c : iso)
      if (c == 't') c = 'T';
    if (!iso.empty() && (iso.back() == 'Z' || iso.back() == 'z')) iso.pop_back();
    const std::optional<TEpochFields> fields = ReadEpochFields(iso);
    if (!fields) return std::nullopt;
    return CalendarText(*fields);
  }
  if (cells.count != kDateFieldCells) return std::nullopt;
  matem::TCalendarTime date;
  rows::TRowFault fault;
  if (!ReadDateText(cell, date, fault)) return std::nullopt;
  // The second's digits as typed.
  const std::string_view second = cells.tokens[kDateFieldCells - 1].text;
  const std::size_t point = second.find('.');
  TEpochFields f;
  f.year = static_cast<int>(date.year);
  f.month = static_cast<int>(date.month);
  f.day = static_cast<int>(date.day);
  f.hour = static_cast<int>(date.hour);
  f.minute = static_cast<int>(date.minute);
  f.second = static_cast<int>(date.second);
  if (point != std::string_view::npos) f.fraction = std::string(second.substr(point + 1));
  return CalendarText(f);
}

bool Before(const odm::TJulianDate& a, const odm::TJulianDate& b) {
  return a.day < b.day || (a.day == b.day && a.fraction < b.fraction);
}

// The results' rows as the lines of the message: each converted row's epoch
// and its six texts, in the rows' order.
class TEphemerisLines {
public:
  TEphemerisLines(const TTableStore& store, const TTableSettings& converted)
      : store_(store), layout_(LayoutOf(converted)) {
    if (layout_.dateColumns == 0) {
      const matem::TCalendarTime& d = converted.date;
      oneDate_ = EpochOfDate(d.year, d.month, d.day, d.hour, d.minute, d.second);
    }
  }

  // The epoch of row `r`, as the message writes it; nothing for a date that
  // is no epoch of the standard.
  std::optional<std::string> Epoch(std::size_t r) const {
    return layout_.dateColumns == 0 ? oneDate_ : EpochOfCell(InputCells(store_.Line(r), layout_).at(0));
  }

  // The first and the last converted rows, or nothing when none was.
  std::optional<std::pair<std::size_t, std::size_t>> ConvertedSpan() const {
    std::size_t first = 0, last = store_.RowCount();
    while (first < last && store_.State(first) != ERowState::Converted) ++first;
    if (first == last) return std::nullopt;
    while (store_.State(last - 1) != ERowState::Converted) --last;
    return std::pair{first, last - 1};
  }

  // Every converted row to `line(epoch, julianDate, texts)`, the others
  // counted as left out; stops at the first refusal, or when `carryOn` says
  // so (`stopped`).
  template <class TLine>
  std::optional<TEphemerisRefusal> Walk(TEphemerisWritten& walked, const TEphemerisCarryOn& carryOn,
                                        TLine&& line) const {
    std::optional<odm::TJulianDate> previous;
    std::array<std::string, kStateValues> texts;
    for (std::size_t r = 0; r < store_.RowCount(); ++r) {
      if (r != 0 && r % kEphemerisRowsPerRun == 0 && carryOn && !carryOn(r)) {
        walked.stopped = true;
        return std::nullopt;
      }
      if (store_.State(r) != ERowState::Converted) {
        ++walked.leftOut;
        continue;
      }
      const std::optional<std::string> epoch = Epoch(r);
      const std::optional<odm::TJulianDate> jd = epoch ? odm::ReadEpoch(*epoch) : std::nullopt;
      if (!jd) return TEphemerisRefusal{EEphemerisRefusal::NotAnEpoch, store_.LineNumber(r), epoch.value_or("")};
      if (previous && !Before(*previous, *jd))
        return TEphemerisRefusal{EEphemerisRefusal::NotInOrder, store_.LineNumber(r), *epoch};
      previous = jd;
      const double* results = store_.Results(r);
      for (std::size_t k = 0; k < kStateValues; ++k) {
        std::string shortest = text::ShortestText(results[k]);
        texts[k] = k < 3 ? std::move(shortest) : ScaledDecimal(shortest, kKmPerMetrePower).value_or(shortest);
      }
      line(*epoch, *jd, texts);
      ++walked.written;
    }
    if (carryOn) carryOn(store_.RowCount());
    return std::nullopt;
  }

private:
  const TTableStore& store_;
  TRowLayout layout_;
  std::optional<std::string> oneDate_;
};

odm::TBlock HeaderBlock(const TTableSettings& converted, const TEphemerisNames& names) {
  odm::TBlock header;
  header.kind = odm::EBlock::Header;
  header.entries = {Entry("CCSDS_OEM_VERS", kVersion),
                    Entry("COMMENT", "orbconv " + std::string(rows::Info(converted.conversion).name)),
                    Entry("CREATION_DATE", names.creationDate.empty() ? CreationDateNow() : names.creationDate),
                    Entry("ORIGINATOR", kOriginator)};
  return header;
}

odm::TBlock MetadataBlock(const TTableSettings& converted, const TEphemerisNames& names, const std::string& start,
                          const std::string& stop) {
  const odm::EFrame frame = *ResultFrame(converted.conversion);
  const odm::ETimeScale scale = MessageTimeScale(converted.timeScale);
  odm::TBlock metadata;
  metadata.kind = odm::EBlock::Metadata;
  metadata.entries = {Entry("OBJECT_NAME", names.objectName),
                      Entry("OBJECT_ID", names.objectId),
                      Entry("CENTER_NAME", "EARTH"),
                      Entry("REF_FRAME", CcsdsFrameName(frame, names.itrfRealisation)),
                      Entry("TIME_SYSTEM", std::string(TimeSystemName(scale))),
                      Entry("START_TIME", start),
                      Entry("STOP_TIME", stop)};
  return metadata;
}

}  // namespace

bool WritesEphemeris(rows::EConversion conversion) {
  return ResultFrame(conversion).has_value() && rows::Info(conversion).results.size() == kStateValues;
}

std::variant<TEphemeris, TEphemerisRefusal> ResultsAsEphemeris(const TTableStore& store,
                                                               const TTableSettings& converted,
                                                               const TEphemerisNames& names) {
  if (!WritesEphemeris(converted.conversion)) return TEphemerisRefusal{EEphemerisRefusal::NoMessageFrame, 0, {}};
  odm::TSegment segment;
  TEphemerisWritten walked;
  const std::optional<TEphemerisRefusal> refusal =
      TEphemerisLines(store, converted)
          .Walk(walked, {}, [&](const std::string& epoch, const odm::TJulianDate& jd, const auto& texts) {
            odm::TOemState state;
            state.epochText = epoch;
            state.epoch = jd;
            state.texts.assign(texts.begin(), texts.end());
            segment.states.push_back(std::move(state));
          });
  if (refusal) return *refusal;
  if (segment.states.empty()) return TEphemerisRefusal{EEphemerisRefusal::NoConvertedRow, 0, {}};

  TEphemeris out;
  out.written = walked.written;
  out.leftOut = walked.leftOut;
  out.message.type = odm::EMessage::Oem;
  out.message.header = HeaderBlock(converted, names);
  segment.metadata = MetadataBlock(converted, names, segment.states.front().epochText, segment.states.back().epochText);
  out.message.segments.push_back(std::move(segment));
  return out;
}

std::variant<TEphemerisWritten, TEphemerisRefusal> WriteResultsAsEphemeris(const TTableStore& store,
                                                                           const TTableSettings& converted,
                                                                           const TEphemerisNames& names,
                                                                           odm::TOemStreamWriter& writer,
                                                                           const TEphemerisCarryOn& carryOn) {
  if (!WritesEphemeris(converted.conversion)) return TEphemerisRefusal{EEphemerisRefusal::NoMessageFrame, 0, {}};
  const TEphemerisLines lines(store, converted);
  const auto span = lines.ConvertedSpan();
  if (!span) return TEphemerisRefusal{EEphemerisRefusal::NoConvertedRow, 0, {}};
  // The metadata comes before the lines: its first and last epochs are
  // those of the first and the last converted rows. When either is no
  // epoch, the walk finds the first row refused, as the lines would.
  const std::optional<std::string> start = lines.Epoch(span->first), stop = lines.Epoch(span->second);
  TEphemerisWritten walked;
  if (!start || !stop) {
    const std::optional<TEphemerisRefusal> refusal = lines.Walk(walked, carryOn, [](const auto&...) {});
    if (walked.stopped) return walked;
    return refusal.value_or(TEphemerisRefusal{EEphemerisRefusal::NotAnEpoch, store.LineNumber(span->second), {}});
  }

  odm::TBlock metadata = MetadataBlock(converted, names, *start, *stop);
  walked.frameName = metadata.ValueOf("REF_FRAME");
  walked.timeSystem = metadata.ValueOf("TIME_SYSTEM");
  writer.Header(HeaderBlock(converted, names));
  writer.Segment(metadata);
  const std::optional<TEphemerisRefusal> refusal =
      lines.Walk(walked, carryOn, [&](const std::string& epoch, const odm::TJulianDate&, const auto& texts) {
        writer.State(epoch, std::span<const std::string>(texts));
      });
  if (refusal) return *refusal;
  return walked;
}

std::string RussianText(const TEphemerisRefusal& r, rows::EConversion conversion) {
  switch (r.reason) {
    case EEphemerisRefusal::NoMessageFrame:
      return fmt::format("результаты перевода «{}» не в системе координат, у которой есть имя в сообщениях CCSDS "
                         "(EME2000, GCRF, ITRF, TEME, TOD, MOD): системы программы (АСК, J2000 её модели, ГВСК, "
                         "ГИСК), элементы орбиты, CIRS, TIRS и геодезические координаты в OEM не пишутся",
                         ConversionCaption(conversion));
    case EEphemerisRefusal::NoConvertedRow: return "нет ни одной переведённой строки: сначала нажмите «Перевести»";
    case EEphemerisRefusal::NotAnEpoch:
      return fmt::format("строка {}: дата «{}» не записывается эпохой CCSDS ГГГГ-ММ-ДДTчч:мм:сс", r.line, r.text);
    case EEphemerisRefusal::NotInOrder:
      return fmt::format("строка {}: эпоха {} не позже эпохи строки перед ней; строки эфемерид идут по времени", r.line,
                         r.text);
  }
  return "";
}

}  // namespace table
