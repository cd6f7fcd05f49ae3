#include "rows/OdmConversion.h"

#include "matem/Constants.h"
#include "odm/OmmMeanElements.h"
#include "odm/Schema.h"
#include "rows/IsoDate.h"
#include "sgp4/Grid.h"
#include "sgp4/Satellite.h"
#include "text/DecimalPoint.h"
#include "text/NumberFormat.h"
#include "text/WholeNumber.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>
#include <variant>

namespace rows {

namespace {

using odm::EFrame;

struct TDirect {
  EFrame from, to;
  EConversion conversion;
};

// The table's conversions between the frames a message can name.
constexpr TDirect kDirect[] = {
    {EFrame::Gcrs, EFrame::Itrs, EConversion::GcrsToItrs},
    {EFrame::Itrs, EFrame::Gcrs, EConversion::ItrsToGcrs},
    {EFrame::MeanJ2000, EFrame::Gcrs, EConversion::J2000ToGcrs},
    {EFrame::Gcrs, EFrame::MeanJ2000, EConversion::GcrsToJ2000},
    {EFrame::MeanJ2000, EFrame::Itrs, EConversion::J2000ToItrs},
    {EFrame::Itrs, EFrame::MeanJ2000, EConversion::ItrsToJ2000},
    {EFrame::Teme, EFrame::Itrs, EConversion::TemeToItrs},
    {EFrame::Itrs, EFrame::Teme, EConversion::ItrsToTeme},
    {EFrame::Teme, EFrame::Gcrs, EConversion::TemeToGcrs},
    {EFrame::Gcrs, EFrame::Teme, EConversion::GcrsToTeme},
    {EFrame::Gcrs, EFrame::TrueOfDate, EConversion::GcrsToTod},
    {EFrame::TrueOfDate, EFrame::Gcrs, EConversion::TodToGcrs},
    {EFrame::Itrs, EFrame::TrueOfDate, EConversion::ItrsToTod},
    {EFrame::TrueOfDate, EFrame::Itrs, EConversion::TodToItrs},
    {EFrame::Gcrs, EFrame::MeanOfDate, EConversion::GcrsToMod},
    {EFrame::MeanOfDate, EFrame::Gcrs, EConversion::ModToGcrs},
    {EFrame::Itrs, EFrame::MeanOfDate, EConversion::ItrsToMod},
    {EFrame::MeanOfDate, EFrame::Itrs, EConversion::ModToItrs},
};

std::optional<EConversion> Direct(EFrame from, EFrame to) {
  for (const TDirect& d : kDirect)
    if (d.from == from && d.to == to) return d.conversion;
  return std::nullopt;
}

struct TFrameName {
  std::string_view name;
  EFrame frame;
};

constexpr TFrameName kFrameNames[] = {
    {"EME2000", EFrame::MeanJ2000}, {"GCRF", EFrame::Gcrs},     {"ICRF", EFrame::Gcrs},     {"ITRF2000", EFrame::Itrs},
    {"ITRF-93", EFrame::Itrs},      {"ITRF-97", EFrame::Itrs},  {"ITRF2005", EFrame::Itrs}, {"ITRF2008", EFrame::Itrs},
    {"ITRF2014", EFrame::Itrs},     {"ITRF2020", EFrame::Itrs}, {"TEME", EFrame::Teme},     {"TOD", EFrame::TrueOfDate},
    {"MOD", EFrame::MeanOfDate},
};

struct TScaleName {
  std::string_view name;
  odm::ETimeScale scale;
  iau::ETimeScale rows;
};

constexpr TScaleName kScaleNames[] = {
    {"UTC", odm::ETimeScale::Utc, iau::ETimeScale::Utc}, {"TAI", odm::ETimeScale::Tai, iau::ETimeScale::Tai},
    {"TT", odm::ETimeScale::Tt, iau::ETimeScale::Tt},    {"GPS", odm::ETimeScale::Gps, iau::ETimeScale::Gps},
    {"UT1", odm::ETimeScale::Ut1, iau::ETimeScale::Ut1},
};

const TScaleName& ScaleOf(odm::ETimeScale scale) {
  for (const TScaleName& s : kScaleNames)
    if (s.scale == scale) return s;
  return kScaleNames[0];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The epoch's parts: the date's text up to `T` and the rest.
struct TEpochParts {
  int year = 0;
  int dayOfYear = 0;  // 0 for a calendar date
  std::string_view date, time;
  bool zone = false;  // a trailing Z
};

std::optional<TEpochParts> SplitEpoch(std::string_view text) {
  TEpochParts p;
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) {
    text.remove_suffix(1);
    p.zone = true;
  }
  const std::size_t t = text.find('T');
  if (t == std::string_view::npos || t < 5) return std::nullopt;
  p.date = text.substr(0, t);
  p.time = text.substr(t + 1);
  for (std::size_t k = 0; k < 4; ++k)
    if (!IsDigit(p.date[k])) return std::nullopt;
  p.year = (p.date[0] - '0') * 1000 + (p.date[1] - '0') * 100 + (p.date[2] - '0') * 10 + (p.date[3] - '0');
  if (p.date.size() == 8 && p.date[4] == '-' && IsDigit(p.date[5]) && IsDigit(p.date[6]) && IsDigit(p.date[7])) {
    p.dayOfYear = (p.date[5] - '0') * 100 + (p.date[6] - '0') * 10 + (p.date[7] - '0');
    if (p.dayOfYear < 1 || p.dayOfYear > (IsLeapYear(p.year) ? 366 : 365)) return std::nullopt;
  }
  return p;
}

// Month and day of a day of the year.
std::pair<int, int> MonthDay(int year, int dayOfYear) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 1;
  for (int m = 0; m < 12; ++m) {
    const int length = kDays[m] + (m == 1 && IsLeapYear(year) ? 1 : 0);
    if (dayOfYear <= length) break;
    dayOfYear -= length;
    ++month;
  }
  return {month, dayOfYear};
}

int DayOfYear(int year, int month, int day) {
  static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  return kBefore[month - 1] + day + (month > 2 && IsLeapYear(year) ? 1 : 0);
}

// The least decimals of the second that carry the offset between the two
// scales at the instant.
int DecimalsBetween(odm::ETimeScale from, odm::ETimeScale to, int year) {
  constexpr int kMilliseconds = 3, kMicroseconds = 6, kFirstWholeLeapYear = 1972;
  const auto either = [&](odm::ETimeScale s) { return from == s || to == s; };
  if (either(odm::ETimeScale::Ut1)) return kMicroseconds;
  if (either(odm::ETimeScale::Utc) && year < kFirstWholeLeapYear) return kMicroseconds;
  if (either(odm::ETimeScale::Tt)) return kMilliseconds;
  return 0;
}

}  // namespace

std::vector<EConversion> ConversionPath(EFrame from, EFrame to) {
  if (from == to) return {};
  if (const auto d = Direct(from, to)) return {*d};
  return {*Direct(from, EFrame::Gcrs), *Direct(EFrame::Gcrs, to)};
}

std::string_view RowFrameName(EFrame frame) {
  switch (frame) {
    case EFrame::MeanJ2000: return "j2000";
    case EFrame::Gcrs: return "gcrs";
    case EFrame::Itrs: return "itrs";
    case EFrame::Teme: return "teme";
    case EFrame::TrueOfDate: return "tod";
    case EFrame::MeanOfDate: break;
  }
  return "mod";
}

iau::ETimeScale RowTimeScale(odm::ETimeScale scale) { return ScaleOf(scale).rows; }

std::string_view TimeSystemName(odm::ETimeScale scale) { return ScaleOf(scale).name; }

std::optional<odm::ETimeScale> TimeSystemNamed(std::string_view name) {
  for (const TScaleName& s : kScaleNames)
    if (s.name == name) return s.scale;
  return std::nullopt;
}

std::optional<EFrame> FrameNamed(std::string_view name) {
  for (const TFrameName& f : kFrameNames)
    if (f.name == name) return f.frame;
  return std::nullopt;
}

std::optional<std::string> CalendarEpochText(std::string_view epoch) {
  const std::optional<TEpochParts> p = SplitEpoch(epoch);
  if (!p) return std::nullopt;
  if (p->dayOfYear == 0) return std::string(p->date) + "T" + std::string(p->time);
  const auto [month, day] = MonthDay(p->year, p->dayOfYear);
  return fmt::format("{:04}-{:02}-{:02}T{}", p->year, month, day, p->time);
}

std::optional<matem::TCalendarTime> EpochCalendar(std::string_view epoch) {
  // A calendar date is read as it stands, without a copy: an ephemeris
  // reads one a line.
  constexpr std::size_t kMonthDash = 7;
  if (epoch.size() > kMonthDash && epoch[kMonthDash] == '-' && epoch[4] == '-') {
    const auto parsed = ParseIsoDate(epoch);
    if (const auto* date = std::get_if<matem::TCalendarTime>(&parsed)) return *date;
    return std::nullopt;
  }
  const std::optional<std::string> text = CalendarEpochText(epoch);
  if (!text) return std::nullopt;
  const auto parsed = ParseIsoDate(*text);
  if (const auto* date = std::get_if<matem::TCalendarTime>(&parsed)) return *date;
  return std::nullopt;
}

int SecondDecimals(std::string_view epoch) {
  if (!epoch.empty() && (epoch.back() == 'Z' || epoch.back() == 'z')) epoch.remove_suffix(1);
  const std::size_t point = epoch.rfind('.');
  if (point == std::string_view::npos || epoch.find(':') == std::string_view::npos || point < epoch.rfind(':'))
    return 0;
  return static_cast<int>(epoch.size() - point - 1);
}

std::string EpochInScale(std::string_view epoch, odm::ETimeScale from, odm::ETimeScale to,
                         const iau::TEarthOrientation& eop) {
  if (from == to) return std::string(epoch);
  const std::optional<TEpochParts> parts = SplitEpoch(epoch);
  const std::optional<matem::TCalendarTime> date = EpochCalendar(epoch);
  if (!parts || !date) return std::string(epoch);
  const iau::TJulianDate jd =
      iau::JulianDateInScale(RowTimeScale(from), static_cast<int>(date->year), static_cast<int>(date->month),
                             static_cast<int>(date->day), static_cast<int>(date->hour), static_cast<int>(date->minute),
                             date->second);
  const iau::TUtc utc = iau::UtcOfDate(RowTimeScale(from), jd, eop);
  const int decimals =
      std::min(std::max(SecondDecimals(epoch), DecimalsBetween(from, to, parts->year)), iau::kMaxDateDecimals);
  const iau::TDateFields f = iau::DateInScale(RowTimeScale(to), utc, eop, decimals);
  std::string text = parts->dayOfYear != 0 ? fmt::format("{:04}-{:03}", f.year, DayOfYear(f.year, f.month, f.day))
                                           : fmt::format("{:04}-{:02}-{:02}", f.year, f.month, f.day);
  text += fmt::format("T{:02}:{:02}:{:02}", f.hour, f.minute, f.second);
  if (f.decimals > 0) text += fmt::format(".{:0{}}", f.fraction, f.decimals);
  if (parts->zone) text += 'Z';
  return text;
}

std::string StateValueText(double value) {
  char buffer[text::kShortestRoom];
  return std::string(buffer, text::WriteShortest(buffer, value));
}

std::string StateText(std::size_t k, double value) {
  std::string text;
  StateTextInto(text, k, value);
  return text;
}

void StateTextInto(std::string& out, std::size_t k, double value) {
  char buffer[text::kShortestRoom];
  const std::string_view shortest(buffer, text::WriteShortest(buffer, value));
  if (k < 3 || !text::ScaledDecimalInto(out, shortest, -kMetresPerKmPower)) out.assign(shortest);
}

TOdmStateConverter::TOdmStateConverter(odm::TFrameAndScale from, EFrame to, const iau::TEarthOrientation& eop)
    : path_(ConversionPath(from.frame, to)) {
  for (const EConversion c : path_)
    converters_.push_back(std::make_unique<TIauConverter>(c, eop, RowTimeScale(from.scale)));
}

std::optional<TConversionFailure> TOdmStateConverter::Convert(const matem::TCalendarTime& date,
                                                              const std::array<double, 6>& state,
                                                              std::array<double, 6>& out) {
  TRowInput row;
  row.date = date;
  for (std::size_t k = 0; k < 3; ++k) {
    row.values[k] = state[k];
    row.values[k + 3] = state[k + 3];
  }
  TRowResult result{};
  for (std::size_t step = 0; step < converters_.size(); ++step) {
    std::size_t count = 0;
    if (auto failure = ConvertChecked(*converters_[step], row, result, count)) {
      failed_ = path_[step];
      return failure;
    }
    std::copy_n(result.begin(), kStateValues, row.values.begin());
  }
  std::copy_n(row.values.begin(), kStateValues, out.begin());
  return std::nullopt;
}

unsigned TOdmStateConverter::Notices() const {
  unsigned notices = 0;
  for (const auto& c : converters_) notices |= c->Notices();
  return notices;
}

TSgp4EpochState Sgp4StateAtEpoch(const sgp4::TMeanElements& elements) {
  TSgp4EpochState state;
  const sgp4::TInitialisation init = sgp4::Initialise(elements);
  if (init.fault != sgp4::ESgp4Fault::None) {
    state.fault = init.fault;
    return state;
  }
  // Through the grid, as the element-set rows propagate: the same bits.
  const std::array<double, 1> atEpoch{0.0};
  std::array<sgp4::ESgp4Fault, 1> fault{};
  sgp4::PropagateGrid({&init.satellite, 1}, atEpoch, state.teme, fault);
  state.fault = fault[0];
  return state;
}

bool IsTimeSystemEpoch(std::string_view keyword) {
  return keyword == "EPOCH" || keyword == "MAN_EPOCH_IGNITION" || keyword == "START_TIME" ||
         keyword == "USEABLE_START_TIME" || keyword == "USEABLE_STOP_TIME" || keyword == "STOP_TIME";
}


void SetEntry(odm::TBlock& block, odm::EMessage type, std::string_view keyword, std::string value) {
  for (odm::TEntry& e : block.entries)
    if (e.keyword == keyword) {
      e.value = std::move(value);
      return;
    }
  const odm::TBlockRules* rules = odm::FindBlockRules(type, block.kind);
  const odm::TKeywordRules* own = rules ? odm::FindKeyword(*rules, keyword) : nullptr;
  // After every keyword the standard puts before it, and after the block's
  // first comments.
  auto at = block.entries.begin();
  while (at != block.entries.end() && at->IsComment()) ++at;
  for (auto it = block.entries.begin(); it != block.entries.end(); ++it) {
    if (it->IsComment()) continue;
    const odm::TKeywordRules* k = rules ? odm::FindKeyword(*rules, it->keyword) : nullptr;
    if (own && k && k->place < own->place) at = it + 1;
  }
  block.entries.insert(at, odm::TEntry{std::string(keyword), std::move(value), "", false, 0});
}

void MoveEpochs(odm::TBlock& block, odm::ETimeScale from, odm::ETimeScale to, const iau::TEarthOrientation& eop) {
  if (from == to) return;
  for (odm::TEntry& e : block.entries)
    if (!e.IsComment() && IsTimeSystemEpoch(e.keyword)) e.value = EpochInScale(e.value, from, to, eop);
}

odm::TBlock TargetMetadata(const odm::TBlock& metadata, odm::EMessage type, const TOdmTarget& target,
                           odm::ETimeScale from, const iau::TEarthOrientation& eop) {
  odm::TBlock m = metadata;
  const odm::ETimeScale to = target.scale.value_or(from);
  if (metadata.ValueOf("REF_FRAME") != target.frameName) {
    std::erase_if(m.entries, [](const odm::TEntry& e) { return e.keyword == "REF_FRAME_EPOCH"; });
    SetEntry(m, type, "REF_FRAME", target.frameName);
  }
  SetEntry(m, type, "TIME_SYSTEM", std::string(TimeSystemName(to)));
  MoveEpochs(m, from, to, eop);
  return m;
}

bool KeepCovarianceFrame(odm::TBlock& matrix, odm::EMessage type, const std::string& oldFrame) {
  if (matrix.Find("COV_REF_FRAME")) return false;
  SetEntry(matrix, type, "COV_REF_FRAME", oldFrame);
  return true;
}

namespace {

odm::TEntry StateEntry(const char* keyword, std::string value, const char* unit) {
  return {keyword, std::move(value), unit, true, 0};
}

constexpr const char* kStateKeywords[6] = {"X", "Y", "Z", "X_DOT", "Y_DOT", "Z_DOT"};

}  // namespace

TConvertedState ConvertStateMessage(const odm::TMessage& message, const TOdmTarget& target,
                                    const iau::TEarthOrientation& eop, const std::string& file) {
  TConvertedState r;
  const odm::TSegment& segment = message.segments.front();
  const odm::TFrameAndScale from = odm::MapFrame(segment.metadata, file);
  const odm::ETimeScale to = target.scale.value_or(from.scale);
  const bool omm = message.type == odm::EMessage::Omm;
  const std::string oldFrame = segment.metadata.ValueOf("REF_FRAME");
  // Another name of the same frame (ITRF2000 and ITRF2020) keeps the state.
  const bool frameChanges = !ConversionPath(from.frame, target.frame).empty();

  // The state in the message's frame, km and km/s, and its texts.
  const odm::TBlock* source = segment.FindBlock(omm ? odm::EBlock::MeanElements : odm::EBlock::StateVector);
  const std::string epoch = source->ValueOf("EPOCH");
  std::array<double, 6> state{};
  if (omm) {
    const TSgp4EpochState sgp4State = Sgp4StateAtEpoch(odm::Sgp4Elements(message, file));
    if (sgp4State.fault != sgp4::ESgp4Fault::None) {
      r.failure = TOdmStateFailure{source->line, sgp4State.fault, EConversion::JulianDate, {}};
      return r;
    }
    for (std::size_t k = 0; k < 6; ++k) state[k] = k < 3 ? sgp4State.teme[k] : sgp4State.teme[k] * matem::kMetresPerKm;
  } else {
    for (std::size_t k = 0; k < 6; ++k) {
      const odm::TEntry* e = source->Find(kStateKeywords[k]);
      // The reader has checked each as a number of the program's grammar;
      // the velocities in m/s, as a row of the same texts reads them.
      state[k] = !e      ? 0.0
                 : k < 3 ? text::ReadWholeNumber(e->value).value
                         : text::ReadScaledNumber(e->value, kMetresPerKmPower).value;
    }
  }
  const std::optional<matem::TCalendarTime> date = EpochCalendar(epoch);
  TOdmStateConverter converter(from, target.frame, eop);
  if (!date) {
    TConversionFailure failure;
    failure.kind = TConversionFailure::EKind::Refused;
    r.failure = TOdmStateFailure{source->line, sgp4::ESgp4Fault::None, EConversion::JulianDate, failure};
    return r;
  }
  if (auto failure = converter.Convert(*date, state, r.rowState)) {
    r.failure = TOdmStateFailure{source->line, sgp4::ESgp4Fault::None, converter.FailedConversion(), *failure};
    return r;
  }
  r.notices = converter.Notices();
  const std::string newEpoch = EpochInScale(epoch, from.scale, to, eop);
  r.rowDate = *CalendarEpochText(newEpoch);

  // The OPM.
  odm::TMessage& out = r.message;
  out.type = odm::EMessage::Opm;
  out.header = message.header;
  if (omm && !out.header.entries.empty()) out.header.entries.front().keyword = odm::VersionKeyword(odm::EMessage::Opm);
  odm::TSegment s;
  s.metadata = TargetMetadata(segment.metadata, odm::EMessage::Opm, target, from.scale, eop);
  std::erase_if(s.metadata.entries, [](const odm::TEntry& e) { return e.keyword == "MEAN_ELEMENT_THEORY"; });
  for (const odm::TBlock& b : segment.data) {
    odm::TBlock block = b;
    switch (b.kind) {
      case odm::EBlock::StateVector:
      case odm::EBlock::MeanElements: {
        odm::TBlock v{odm::EBlock::StateVector, {}, b.line};
        // The comments stay; the state is the converted one. An unchanged
        // frame keeps the texts as read.
        for (const odm::TEntry& e : b.entries)
          if (e.IsComment()) v.entries.push_back(e);
        if (omm) v.entries.push_back({"COMMENT", "The state of SGP4 at the epoch of the mean elements", "", false, 0});
        v.entries.push_back({"EPOCH", newEpoch, "", false, 0});
        for (std::size_t k = 0; k < 6; ++k) {
          const odm::TEntry* e = b.Find(kStateKeywords[k]);
          if (!omm && converter.Identity() && e) {
            v.entries.push_back(*e);
            continue;
          }
          v.entries.push_back(StateEntry(kStateKeywords[k], StateText(k, r.rowState[k]), k < 3 ? "km" : "km/s"));
        }
        s.data.push_back(std::move(v));
        continue;
      }
      case odm::EBlock::Keplerian:
        // Osculating elements of the state in the old frame: no longer the
        // state's.
        if (frameChanges) {
          r.leftOut.emplace_back(b.kind, b.line);
          continue;
        }
        break;
      case odm::EBlock::TleParameters:
        // An OPM has no such block.
        r.leftOut.emplace_back(b.kind, b.line);
        continue;
      case odm::EBlock::Covariance:
        if (frameChanges && KeepCovarianceFrame(block, odm::EMessage::Opm, oldFrame))
          r.covarianceLabelled.push_back(b.line);
        break;
      default: break;
    }
    MoveEpochs(block, from.scale, to, eop);
    s.data.push_back(std::move(block));
  }
  out.segments.push_back(std::move(s));
  return r;
}

}  // namespace rows
