// Julian date at 0h UT and the epoch time in Julian centuries.

#include "matem/JulianDate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using matem::CenturiesSinceJ2000;
using matem::JulianDate0;
using matem::TCalendarTime;

TCalendarTime Date(double y, double m, double d, double h = 0, double mi = 0, double s = 0) {
  return {y, m, d, h, mi, s};
}

struct KnownDate {
  TCalendarTime date;
  double jd;
  const char* why;
};

// Julian dates of the astronomical almanac (and, for the negative year, the
// formula worked by hand: floors 122 and -366, A = -1, B = 2).
const KnownDate kKnownDates[] = {
    {Date(2000, 1, 1), 2451544.5, "half a day before J2000.0"},
    {Date(2000, 12, 19), 2451897.5, "the panel's default date"},
    {Date(1957, 10, 4), 2436115.5, "Sputnik"},
    {Date(1858, 11, 17), 2400000.5, "MJD 0"},
    {Date(1582, 10, 15), 2299160.5, "the first Gregorian day"},
    {Date(-1, 3, 1), 1720994.5 - 241.0, "negative year: floor, not truncation"},
    {Date(2100, 3, 1), 2488128.5, "2100 is no leap year"},
};

TEST(JulianDate0, GivesTheKnownDates) {
  for (const auto& k : kKnownDates) EXPECT_EQ(JulianDate0(k.date), k.jd) << k.why;
}

struct DayPair {
  TCalendarTime earlier;
  TCalendarTime later;
  double days;
  const char* why;
};

const DayPair kDayPairs[] = {
    {Date(2000, 1, 1), Date(2000, 12, 19), 353.0, "default date vs new year"},
    {Date(2000, 2, 29), Date(2000, 3, 1), 1.0, "2000 is a leap year"},
    {Date(1900, 2, 28), Date(1900, 3, 1), 1.0, "1900 is no leap year"},
    {Date(1582, 10, 4), Date(1582, 10, 15), 11.0, "the Gregorian term on both sides of the reform"},
    {Date(2000, 1, 19), Date(2000, 1, 19.5), 0.5, "a fractional day passes through"},
    {Date(1999, 12, 1), Date(2000, 0, 1), 0.0, "month 0 is December of the year before"},
    {Date(2001, 1, 1), Date(2000, 13, 1), 0.0, "month 13 is January of the next year"},
    {Date(2000, 3, 31), Date(2000, 4, 0), 0.0, "day 0 is the last day of the month before"},
    {Date(2000, 3, 1), Date(2000.9, 3.7, 1), 0.0, "fractional year and month keep their whole part"},
    {Date(0, 3, 1), Date(-0.5, 3, 1), 0.0, "-0.5 truncates to 0"},
    {Date(2024, 6, 1), Date(2024, 6, 1, 23, 59, 59), 0.0, "the time of day is ignored"},
};

TEST(JulianDate0, DayDifferences) {
  for (const auto& p : kDayPairs) EXPECT_EQ(JulianDate0(p.later) - JulianDate0(p.earlier), p.days) << p.why;
}

TEST(JulianDate0, ExtremesOfThe32BitRangeStayFinite) {
  // January of the smallest year steps to the year before: must not overflow.
  const double lo = std::numeric_limits<int>::min();
  const double hi = std::numeric_limits<int>::max();
  EXPECT_TRUE(matem::FitsJulianDateRange(Date(lo, 1, 1)));
  EXPECT_TRUE(std::isfinite(JulianDate0(Date(lo, 1, 1))));
  EXPECT_TRUE(std::isfinite(JulianDate0(Date(hi, hi, 1))));
  EXPECT_LT(JulianDate0(Date(lo, 1, 1)), JulianDate0(Date(lo, 3, 1)));
}

TEST(JulianDate0, RangeCheckRejectsWhatCannotTruncateTo32Bits) {
  const double big = 2147483648.0;  // 2^31
  EXPECT_FALSE(matem::FitsJulianDateRange(Date(big, 1, 1)));
  EXPECT_FALSE(matem::FitsJulianDateRange(Date(2000, -big - 1.0, 1)));
  EXPECT_FALSE(matem::FitsJulianDateRange(Date(std::numeric_limits<double>::infinity(), 1, 1)));
  EXPECT_FALSE(matem::FitsJulianDateRange(Date(std::numeric_limits<double>::quiet_NaN(), 1, 1)));
  EXPECT_TRUE(matem::FitsJulianDateRange(Date(2147483647.9, -2147483648.9, 1)));
}

TEST(CenturiesSinceJ2000, CountsJulianCenturiesFromTheEpoch) {
  EXPECT_EQ(CenturiesSinceJ2000(2451545.0), 0.0);
  EXPECT_DOUBLE_EQ(CenturiesSinceJ2000(2451544.5), -0.5 / 36525.0);
  EXPECT_DOUBLE_EQ(CenturiesSinceJ2000(2451545.0 + 36525.0), 1.0);
  // 19 December 2000: 352.5 days after the epoch.
  EXPECT_DOUBLE_EQ(CenturiesSinceJ2000(2451897.5), 352.5 / 36525.0);
}

}  // namespace
