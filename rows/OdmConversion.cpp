#include "rows/OdmConversion.h"

#include "matem/Constants.h"
#include "rows/IsoDate.h"
#include "sgp4/Grid.h"
#include "sgp4/Satellite.h"
#include "text/NumberFormat.h"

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
    // The rows' velocities are m/s.
    row.values[k + 3] = state[k + 3] * matem::kMetresPerKm;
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

std::string StateValueText(double value) {
  char buffer[text::kShortestRoom];
  return std::string(buffer, text::WriteShortest(buffer, value));
}

}  // namespace rows
