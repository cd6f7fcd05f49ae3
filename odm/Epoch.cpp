#include "odm/Epoch.h"

#include <chrono>
#include <cstdint>
#include <ctime>

namespace odm {

namespace {

constexpr double kSecondsPerDay = 86400.0;
// The Julian date of 0h on 17 November 1858 (MJD 0).
constexpr double kMjdZero = 2400000.5;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `count` digits of `text` from `pos` as a number; nothing when one is not a digit.
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t count) {
  if (pos + count > text.size()) return std::nullopt;
  int value = 0;
  for (std::size_t i = pos; i < pos + count; ++i) {
    if (!IsDigit(text[i])) return std::nullopt;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// The modified Julian day of a Gregorian date (Fliegel and van Flandern's
// integer formula, valid for every year from -4713 on).
std::int64_t ModifiedJulianDay(int year, int month, int day) {
  const std::int64_t a = (14 - month) / 12;
  const std::int64_t y = year + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  const std::int64_t jdn = day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
  return jdn - 2400001;
}

}  // namespace

std::optional<TJulianDate> ReadEpoch(std::string_view text) {
  if (!text.empty() && (text.back() == 'Z' || text.back() == 'z')) text.remove_suffix(1);
  const auto year = Digits(text, 0, 4);
  if (!year || text.size() < 5 || text[4] != '-') return std::nullopt;
  int month = 0, day = 0;
  bool dayOfYear = false;
  std::size_t pos = 5;
  if (text.size() > 7 && text[7] == '-') {
    const auto m = Digits(text, 5, 2), d = Digits(text, 8, 2);
    if (!m || !d || *m < 1 || *m > 12 || *d < 1 || *d > DaysInMonth(*year, *m)) return std::nullopt;
    month = *m;
    day = *d;
    pos = 10;
  } else {
    const auto doy = Digits(text, 5, 3);
    if (!doy || *doy < 1 || *doy > (IsLeapYear(*year) ? 366 : 365)) return std::nullopt;
    dayOfYear = true;
    day = *doy;
    pos = 8;
  }
  if (pos >= text.size() || text[pos] != 'T') return std::nullopt;
  const auto hour = Digits(text, pos + 1, 2), minute = Digits(text, pos + 4, 2), second = Digits(text, pos + 7, 2);
  if (!hour || !minute || !second || text[pos + 3] != ':' || text[pos + 6] != ':') return std::nullopt;
  if (*hour > 23 || *minute > 59 || *second > 60) return std::nullopt;
  if (*second == 60 && (*hour != 23 || *minute != 59)) return std::nullopt;
  pos += 9;
  double secondFraction = 0;
  if (pos < text.size()) {
    if (text[pos] != '.' || pos + 1 == text.size()) return std::nullopt;
    // The first 15 digits as one integer over a power of ten: one rounding.
    std::int64_t digits = 0;
    double scale = 1;
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
      if (!IsDigit(text[i])) return std::nullopt;
      if (i - pos <= 15) {
        digits = digits * 10 + (text[i] - '0');
        scale *= 10;
      }
    }
    secondFraction = static_cast<double>(digits) / scale;
  }
  std::int64_t mjd = 0;
  if (dayOfYear) {
    mjd = ModifiedJulianDay(*year, 1, 1) + (day - 1);
  } else {
    mjd = ModifiedJulianDay(*year, month, day);
  }
  const double seconds = *hour * 3600.0 + *minute * 60.0 + *second + secondFraction;
  return TJulianDate{kMjdZero + static_cast<double>(mjd), seconds / kSecondsPerDay};
}

std::string CreationDateNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &utc);
  return buffer;
}

}  // namespace odm
