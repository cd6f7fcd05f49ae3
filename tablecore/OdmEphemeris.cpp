#include "tablecore/OdmEphemeris.h"

#include "odm/Epoch.h"
#include "tablecore/OdmFrames.h"
#include "tablecore/OdmText.h"
#include "tablecore/TableRowConverter.h"
#include "tablecore/TableRowText.h"
#include "text/NumberFormat.h"

#include <fmt/format.h>

#include <optional>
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

}  // namespace

bool WritesEphemeris(rows::EConversion conversion) {
  return ResultFrame(conversion).has_value() && rows::Info(conversion).results.size() == kStateValues;
}

std::variant<TEphemeris, TEphemerisRefusal> ResultsAsEphemeris(const TTableStore& store,
                                                               const TTableSettings& converted,
                                                               const TEphemerisNames& names) {
  if (!WritesEphemeris(converted.conversion)) return TEphemerisRefusal{EEphemerisRefusal::NoMessageFrame, 0, {}};
  const odm::EFrame frame = *ResultFrame(converted.conversion);
  const odm::ETimeScale scale = MessageTimeScale(converted.timeScale);
  const TRowLayout layout = LayoutOf(converted);
  std::optional<std::string> oneDate;
  if (layout.dateColumns == 0) {
    const matem::TCalendarTime& d = converted.date;
    oneDate = EpochOfDate(d.year, d.month, d.day, d.hour, d.minute, d.second);
  }

  TEphemeris out;
  odm::TSegment segment;
  std::optional<odm::TJulianDate> previous;
  for (std::size_t r = 0; r < store.RowCount(); ++r) {
    if (store.State(r) != ERowState::Converted) {
      ++out.leftOut;
      continue;
    }
    const std::optional<std::string> epoch =
        layout.dateColumns == 0 ? oneDate : EpochOfCell(InputCells(store.Line(r), layout).at(0));
    const std::optional<odm::TJulianDate> jd = epoch ? odm::ReadEpoch(*epoch) : std::nullopt;
    if (!jd) return TEphemerisRefusal{EEphemerisRefusal::NotAnEpoch, store.LineNumber(r), epoch.value_or("")};
    if (previous && !Before(*previous, *jd))
      return TEphemerisRefusal{EEphemerisRefusal::NotInOrder, store.LineNumber(r), *epoch};
    previous = jd;
    odm::TOemState state;
    state.epochText = *epoch;
    state.epoch = *jd;
    const double* results = store.Results(r);
    for (std::size_t k = 0; k < kStateValues; ++k) {
      const std::string shortest = text::ShortestText(results[k]);
      state.texts.push_back(k < 3 ? shortest : ScaledDecimal(shortest, kKmPerMetrePower).value_or(shortest));
    }
    segment.states.push_back(std::move(state));
  }
  if (segment.states.empty()) return TEphemerisRefusal{EEphemerisRefusal::NoConvertedRow, 0, {}};
  out.written = segment.states.size();

  odm::TMessage& m = out.message;
  m.type = odm::EMessage::Oem;
  m.header.entries = {Entry("CCSDS_OEM_VERS", kVersion),
                      Entry("COMMENT", "orbconv " + std::string(rows::Info(converted.conversion).name)),
                      Entry("CREATION_DATE", names.creationDate.empty() ? CreationDateNow() : names.creationDate),
                      Entry("ORIGINATOR", kOriginator)};
  segment.metadata.kind = odm::EBlock::Metadata;
  segment.metadata.entries = {Entry("OBJECT_NAME", names.objectName),
                              Entry("OBJECT_ID", names.objectId),
                              Entry("CENTER_NAME", "EARTH"),
                              Entry("REF_FRAME", CcsdsFrameName(frame, names.itrfRealisation)),
                              Entry("TIME_SYSTEM", std::string(TimeSystemName(scale))),
                              Entry("START_TIME", segment.states.front().epochText),
                              Entry("STOP_TIME", segment.states.back().epochText)};
  m.segments.push_back(std::move(segment));
  return out;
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
