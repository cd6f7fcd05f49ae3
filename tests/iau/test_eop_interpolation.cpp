// The interpolation of the daily Earth orientation rows: a cubic through
// four rows is reproduced with its rate, the leap-second jump of UT1 - UTC
// stays a jump, and the sources without a file.

#include "EopFixtures.h"

#include "iau/EarthOrientation.h"
#include "iau/EopFile.h"
#include "iau/IauError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

namespace {

iau::TUtc AtMjd(double mjd) { return {{2400000.5, mjd}}; }

// 2018-06-01 = MJD 58270; no leap second for years around it.
constexpr int kFirstMjd = 58270;
constexpr int kDays = 10;

// Values that are cubics in the days t since the first row.
double Pole(double t) { return 0.1 + 0.002 * t - 0.0003 * t * t + 0.00002 * t * t * t; }     // arcsec
double Ut1(double t) { return 0.05 - 0.0012 * t + 0.00004 * t * t - 0.000003 * t * t * t; }  // s
double Ut1Rate(double t) { return (-0.0012 + 0.00008 * t - 0.000009 * t * t) / 86400.0; }    // s/s

iau::TEopTable CubicTable() {
  std::string text;
  for (int i = 0; i < kDays; ++i) {
    // 2018-06-01 plus i days, all in June.
    text += iau_test::FinalsLine(2018, 6, 1 + i, kFirstMjd + i, Pole(i), -Pole(i), Ut1(i), 0.1 * i, -0.2 * i);
  }
  std::istringstream in(text);
  return iau::ReadEop(in, "cubic", iau::TEopFormat::Finals2000A);
}

TEST(EopInterpolation, FourPointLagrangeReproducesACubicAndItsRate) {
  const iau::TEopTable table = CubicTable();
  // Inside, and in the first and last intervals, where the window of four
  // rows is moved inside the table.
  for (double t : {0.0, 0.2, 0.99, 1.5, 4.25, 7.75, 8.5, 8.999, 9.0}) {
    SCOPED_TRACE(t);
    const iau::TEopValues v = table.At(AtMjd(kFirstMjd + t));
    EXPECT_NEAR(v.xp, Pole(t) * iau::kRadPerArcsec, 1e-9 * iau::kRadPerArcsec);
    EXPECT_NEAR(v.yp, -Pole(t) * iau::kRadPerArcsec, 1e-9 * iau::kRadPerArcsec);
    EXPECT_NEAR(v.dut1, Ut1(t), 1e-9);
    EXPECT_NEAR(v.dut1Rate, Ut1Rate(t), 1e-14);
    EXPECT_NEAR(v.dX, 0.1 * t * iau::kRadPerMilliarcsec, 1e-9 * iau::kRadPerMilliarcsec);
    EXPECT_NEAR(v.dY, -0.2 * t * iau::kRadPerMilliarcsec, 1e-9 * iau::kRadPerMilliarcsec);
  }
}

TEST(EopInterpolation, TheLeapSecondJumpOfUt1MinusUtcIsNotSpreadOverDays) {
  // 2016-12-28 to 2017-01-04, the leap second at the end of 2016-12-31. UT1
  // - TAI falls evenly by 1 ms a day; UT1 - UTC jumps by +1 s at 2017-01-01.
  constexpr int kDec28 = 57750;
  auto ut1MinusTai = [](double day) { return -36.4 - 0.001 * day; };
  std::string text;
  for (int i = 0; i < 8; ++i) {
    const int mjd = kDec28 + i;
    const double dat = mjd < 57754 ? 36.0 : 37.0;
    const int day = mjd < 57754 ? 28 + i : 1 + (mjd - 57754);
    text += iau_test::FinalsLine(mjd < 57754 ? 2016 : 2017, mjd < 57754 ? 12 : 1, day, mjd, 0.08, 0.26,
                                 ut1MinusTai(i) + dat);
  }
  std::istringstream in(text);
  const iau::TEopTable table = iau::ReadEop(in, "leap", iau::TEopFormat::Finals2000A);
  // Just before midnight of 12-31 and just after.
  const double before = table.At(iau::UtcFromCalendar(2016, 12, 31, 23, 59, 0.0)).dut1;
  const double after = table.At(iau::UtcFromCalendar(2017, 1, 1, 0, 1, 0.0)).dut1;
  // (The leap-second day is 86401 s long in ERFA's UTC dates: 1e-8 s here.)
  EXPECT_NEAR(before, ut1MinusTai(3.0 + 1439.0 / 1440.0) + 36.0, 1e-7);
  EXPECT_NEAR(after, ut1MinusTai(4.0 + 1.0 / 1440.0) + 37.0, 1e-7);
  EXPECT_NEAR(table.At(iau::UtcFromCalendar(2016, 12, 31, 12, 0, 0.0)).dut1Rate * 86400.0, -0.001, 1e-9);
}

// Before 1972 TAI - UTC drifts through the day (by 1.3 ms a day in 1968):
// UT1 - UTC of an instant takes the drift of the instant, as eraUtcut1 does.
TEST(EopInterpolation, UtcDriftBefore1972IsThatOfTheInstant) {
  constexpr int kMay1968 = 39977;  // 1968-05-01
  auto ut1MinusTai = [](double day) { return -6.9 - 0.0025 * day; };
  std::string text;
  for (int i = 0; i < 6; ++i) {
    const iau::TUtc day0{{2400000.5, static_cast<double>(kMay1968 + i)}};
    text += iau_test::FinalsLine(1968, 5, 1 + i, kMay1968 + i, 0.0, 0.3,
                                 std::round((ut1MinusTai(i) + iau::LeapSecondsAt(day0)) * 1e7) / 1e7);
  }
  std::istringstream in(text);
  const iau::TEopTable table = iau::ReadEop(in, "1968", iau::TEopFormat::Finals2000A);
  const iau::TUtc evening = iau::UtcFromCalendar(1968, 5, 3, 21, 0, 0.0);
  const double drift = iau::LeapSecondsAt(evening) - iau::LeapSecondsAt({{2400000.5, kMay1968 + 2.0}});
  EXPECT_GT(drift, 0.001);
  EXPECT_NEAR(table.At(evening).dut1, ut1MinusTai(2.875) + iau::LeapSecondsAt(evening), 1e-7);
}

TEST(EopInterpolation, ATableOfDaysThatDoNotFollowOneAnotherIsRefused) {
  std::vector<iau::TEopRow> rows(5);
  for (int i = 0; i < 5; ++i) rows[i].mjd = kFirstMjd + i;
  rows[3].mjd = kFirstMjd + 7;
  EXPECT_THROW(iau::TEopTable("rows", rows), iau::TIauError);
  rows.resize(3);
  EXPECT_THROW(iau::TEopTable("rows", rows), iau::TIauError);
}

TEST(EopInterpolation, SourcesWithoutAFile) {
  const iau::TEarthOrientation zero = iau::TEarthOrientation::Zero();
  EXPECT_TRUE(zero.ZeroAssumed());
  EXPECT_EQ(zero.Table(), nullptr);
  const iau::TEopValues none = zero.At(AtMjd(60000.3));
  EXPECT_EQ(none.dut1, 0.0);
  EXPECT_EQ(none.xp, 0.0);
  EXPECT_EQ(none.dX, 0.0);

  iau::TEopValues typed;
  typed.dut1 = -0.2;
  typed.xp = 1e-6;
  const iau::TEarthOrientation fixed = iau::TEarthOrientation::Fixed(typed);
  EXPECT_FALSE(fixed.ZeroAssumed());
  EXPECT_EQ(fixed.At(AtMjd(40000.0)).dut1, -0.2);
  EXPECT_EQ(fixed.At(AtMjd(70000.0)).xp, 1e-6);

  const iau::TEarthOrientation fromFile = iau::TEarthOrientation::FromTable(CubicTable());
  EXPECT_FALSE(fromFile.ZeroAssumed());
  ASSERT_NE(fromFile.Table(), nullptr);
  EXPECT_NEAR(fromFile.At(AtMjd(kFirstMjd + 2.5)).dut1, Ut1(2.5), 1e-9);
}

}  // namespace
