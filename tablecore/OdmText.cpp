#include "tablecore/OdmText.h"

#include "iau/TimeScales.h"
#include "matem/CivilDays.h"
#include "text/NumberFormat.h"


#include <cmath>
#include <cstdint>
#include <cstdio>

namespace table {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The milliseconds of a day and of the offsets the scales differ by.
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerDay = 86400 * kMsPerSecond;
// TT - TAI = 32.184 s; TAI - GPS = 19 s.
constexpr std::int64_t kTtMinusTaiMs = 32184;
constexpr std::int64_t kTaiMinusGpsMs = 19000;
// The first year of whole leap seconds.
constexpr int kFirstWholeLeapYear = 1972;

// The calendar's days from 1970-01-01 (matem/CivilDays.h).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) { return matem::DaysFromCivil(y, m, d); }

void CivilFromDays(std::int64_t days, int& year, int& month, int& day) {
  const matem::TCivilDate c = matem::CivilFromDays(days);
  year = static_cast<int>(c.year);
  month = c.month;
  day = c.day;
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// `count` digits at `at` as a number; false unless all are digits.
bool Digits(std::string_view s, std::size_t at, std::size_t count, int& value) {
  if (at + count > s.size()) return false;
  value = 0;
  for (std::size_t k = at; k < at + count; ++k) {
    if (!IsDigit(s[k])) return false;
    value = value * 10 + (s[k] - '0');
  }
  return true;
}

// TAI - UTC at 0h UTC of the day `days` from 1970, whole seconds; nothing
// where ERFA's table gives a fraction (before 1972).
std::optional<std::int64_t> LeapSecondsOfDay(std::int64_t days) {
  int y = 0, m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  if (y < kFirstWholeLeapYear) return std::nullopt;
  const double leap = iau::LeapSecondsAt(iau::UtcFromCalendar(y, m, d, 0, 0, 0.0));
  if (leap != std::floor(leap)) return std::nullopt;
  return static_cast<std::int64_t>(leap);
}

}  // namespace


std::optional<std::string> EpochOfDate(double year, double month, double day, double hour, double minute,
                                       double second) {
  for (const double whole : {year, month, day, hour, minute})
    if (!(whole == std::floor(whole)) || std::fabs(whole) > 1e6) return std::nullopt;
  if (!(second >= 0.0 && second < 61.0) || year < 0 || year > 9999) return std::nullopt;
  const std::optional<std::string> seconds = PlainDecimal(text::ShortestText(second));
  if (!seconds) return std::nullopt;
  const std::size_t point = seconds->find('.');
  const std::string whole = seconds->substr(0, point);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%s%s", static_cast<int>(year), static_cast<int>(month),
                static_cast<int>(day), static_cast<int>(hour), static_cast<int>(minute), whole.size() < 2 ? "0" : "",
                whole.c_str());
  std::string text = buffer;
  if (point != std::string::npos) text += seconds->substr(point);
  if (!ReadEpochFields(text)) return std::nullopt;
  return text;
}


std::optional<TEpochFields> ReadEpochFields(std::string_view epoch) {
  if (!epoch.empty() && (epoch.back() == 'Z' || epoch.back() == 'z')) epoch.remove_suffix(1);
  TEpochFields f;
  if (!Digits(epoch, 0, 4, f.year) || epoch.size() < 5 || epoch[4] != '-') return std::nullopt;
  std::size_t at = 5;
  if (epoch.size() > 7 && epoch[7] == '-') {
    if (!Digits(epoch, 5, 2, f.month) || !Digits(epoch, 8, 2, f.day)) return std::nullopt;
    at = 10;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (f.month < 1 || f.month > 12) return std::nullopt;
    const int days = kDays[f.month - 1] + (f.month == 2 && LeapYear(f.year) ? 1 : 0);
    if (f.day < 1 || f.day > days) return std::nullopt;
  } else {
    int dayOfYear = 0;
    if (!Digits(epoch, 5, 3, dayOfYear)) return std::nullopt;
    at = 8;
    if (dayOfYear < 1 || dayOfYear > (LeapYear(f.year) ? 366 : 365)) return std::nullopt;
    CivilFromDays(DaysFromCivil(f.year, 1, 1) + dayOfYear - 1, f.year, f.month, f.day);
  }
  if (at == epoch.size()) return f;
  if (epoch[at] != 'T' || !Digits(epoch, at + 1, 2, f.hour) || epoch.size() < at + 9 || epoch[at + 3] != ':' ||
      !Digits(epoch, at + 4, 2, f.minute) || epoch[at + 6] != ':' || !Digits(epoch, at + 7, 2, f.second))
    return std::nullopt;
  at += 9;
  if (at < epoch.size()) {
    if (epoch[at] != '.') return std::nullopt;
    f.fraction = std::string(epoch.substr(at + 1));
    for (const char c : f.fraction)
      if (!IsDigit(c)) return std::nullopt;
  }
  if (f.hour > 23 || f.minute > 59 || f.second > 60 || (f.second == 60 && (f.hour != 23 || f.minute != 59)))
    return std::nullopt;
  return f;
}

std::string CalendarText(const TEpochFields& f) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                f.second);
  std::string text = buffer;
  if (!f.fraction.empty()) text += "." + f.fraction;
  return text;
}

TUtcEpoch EpochAsUtc(std::string_view epoch, odm::ETimeScale scale) {
  TUtcEpoch out;
  const std::optional<TEpochFields> read = ReadEpochFields(epoch);
  if (!read) {
    out.refusal = EUtcRefusal::NotAnEpoch;
    return out;
  }
  out.utc = *read;
  if (scale == odm::ETimeScale::Utc) return out;
  if (scale == odm::ETimeScale::Ut1) {
    out.refusal = EUtcRefusal::Ut1;
    return out;
  }
  if (read->year < kFirstWholeLeapYear) {
    out.refusal = EUtcRefusal::Before1972;
    return out;
  }
  // The instant as days and milliseconds of TAI, the digits of the second
  // past its thousandths kept as they are.
  std::string fraction = read->fraction;
  if (fraction.size() < 3) fraction.append(3 - fraction.size(), '0');
  int ms = 0;
  Digits(fraction, 0, 3, ms);
  const std::string tail = fraction.substr(3);
  const bool written = !read->fraction.empty();
  std::int64_t days = DaysFromCivil(read->year, read->month, read->day);
  std::int64_t tai = (read->hour * 3600 + read->minute * 60 + read->second) * kMsPerSecond + ms;
  if (scale == odm::ETimeScale::Tt) tai -= kTtMinusTaiMs;
  if (scale == odm::ETimeScale::Gps) tai += kTaiMinusGpsMs;
  while (tai < 0) {
    tai += kMsPerDay;
    --days;
  }
  while (tai >= kMsPerDay) {
    tai -= kMsPerDay;
    ++days;
  }
  // The UTC day: the one whose start in TAI (its 0h plus TAI - UTC) is the
  // last at or before the instant. Its length takes in a leap second at its
  // end, whose instants read 23:59:60.x.
  std::int64_t utcDay = days;
  std::int64_t sinceStart = 0;
  for (int step = 0; step < 3; ++step) {
    const std::optional<std::int64_t> leap = LeapSecondsOfDay(utcDay);
    if (!leap) {
      out.refusal = EUtcRefusal::Before1972;
      return out;
    }
    sinceStart = (days - utcDay) * kMsPerDay + tai - *leap * kMsPerSecond;
    if (sinceStart < 0) {
      --utcDay;
      continue;
    }
    const std::optional<std::int64_t> next = LeapSecondsOfDay(utcDay + 1);
    if (!next) {
      out.refusal = EUtcRefusal::Before1972;
      return out;
    }
    const std::int64_t length = kMsPerDay + (*next - *leap) * kMsPerSecond;
    if (sinceStart >= length) {
      ++utcDay;
      continue;
    }
    break;
  }
  TEpochFields& u = out.utc;
  CivilFromDays(utcDay, u.year, u.month, u.day);
  const std::int64_t seconds = sinceStart / kMsPerSecond;
  if (seconds >= 86400) {
    u.hour = 23;
    u.minute = 59;
    u.second = static_cast<int>(60 + seconds - 86400);
  } else {
    u.hour = static_cast<int>(seconds / 3600);
    u.minute = static_cast<int>(seconds / 60 % 60);
    u.second = static_cast<int>(seconds % 60);
  }
  char thousandths[8];
  std::snprintf(thousandths, sizeof thousandths, "%03d", static_cast<int>(sinceStart % kMsPerSecond));
  u.fraction = thousandths + tail;
  // As many digits as the epoch had where the offset leaves them whole.
  if (!written || read->fraction.size() < 3) {
    while (!u.fraction.empty() && u.fraction.back() == '0' && u.fraction.size() > (written ? read->fraction.size() : 0))
      u.fraction.pop_back();
  }
  return out;
}

}  // namespace table
