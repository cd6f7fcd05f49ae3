#include "matem/JulianDate.h"

#include "fault/FloatFault.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace matem {

namespace {

// The Julian date of the epoch J2000.0 and the days of a Julian century.
constexpr double kJ2000 = 2451545.0;
constexpr long double kCenturiesPerDay = 1.0L / 36525.0L;

// Julian-date arithmetic of the calendar formula.
constexpr double kDaysPerMonthFactor = 30.6001;
constexpr double kDaysPerYear = 365.25;
constexpr long double kCenturiesPerYear = 0.01L;  // held in extended precision
constexpr double kQuarter = 0.25;
constexpr double kJulianDateOffset = 1720994.5;

bool FitsInt32(double v) {
  // Truncation toward zero must land inside the 32-bit range.
  return std::isfinite(v) && v > static_cast<double>(std::numeric_limits<std::int32_t>::min()) - 1.0 &&
         v < static_cast<double>(std::numeric_limits<std::int32_t>::max()) + 1.0;
}

}  // namespace

bool FitsJulianDateRange(TCalendarTime date) { return FitsInt32(date.year) && FitsInt32(date.month); }

void RequireJulianDateRange(TCalendarTime date) {
  if (!FitsJulianDateRange(date))
    throw fault::EFloatFault(fault::FaultKind::InvalidOperation, fault::EFaultPlace::JulianDateYearMonthRange);
}

double JulianDate0(TCalendarTime date) {
  // 64-bit so that January of the smallest 32-bit year cannot overflow.
  std::int64_t y = static_cast<std::int32_t>(date.year);
  std::int64_t m = static_cast<std::int32_t>(date.month);
  if (m <= 2) {  // January and February count as months 13 and 14 of the year before
    y -= 1;
    m += 12;
  }
  // The Gregorian term, applied to every date (proleptic Gregorian calendar).
  const double a = std::floor(static_cast<double>(static_cast<long double>(y) * kCenturiesPerYear));
  const double b = 2.0 - a + std::floor(a * kQuarter);
  const double months = std::floor(kDaysPerMonthFactor * static_cast<double>(m + 1));
  const double years = std::floor(kDaysPerYear * static_cast<double>(y));
  return months + years + date.day + kJulianDateOffset + b;
}

double CenturiesSinceJ2000(double jd) {
  return static_cast<double>(static_cast<long double>(jd - kJ2000) * kCenturiesPerDay);
}

}  // namespace matem
