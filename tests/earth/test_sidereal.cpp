// The Greenwich mean sidereal angle of a date and time, and the velocity
// terms of the Earth's rotation.

#include "matem/Constants.h"
#include "matem/JulianDate.h"
#include "matem/Nutation.h"
#include "matem/PrecessionNutation.h"
#include "matem/Sidereal.h"
#include "fault/FloatFault.h"
#include "tests/earth/EarthTestSupport.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using matem::SiderealAngle;
using matem::TCalendarTime;

constexpr double kRatio = matem::kSiderealPerSolar;
constexpr double kOmega = matem::kEarthRotationRate;

double S0Of(TCalendarTime date) {
  return matem::MeanSiderealTime0(matem::CenturiesSinceJ2000(matem::JulianDate0(date)));
}

// ulps of a value's magnitude, for tolerances on angles that are not reduced.
double Ulps(double value, double n) {
  const double a = std::fabs(value);
  return n * (std::nextafter(a, INFINITY) - a);
}

TEST(SiderealAngle, TimeOfDayGivesTheElapsedSiderealTime) {
  // F = (hour * 3600 + minute * 60 + second) * 1.002738034931157, with
  // values used as numbers: hour 25 is a day and an hour after 0h of the
  // same date, a negative second counts back. The sums here are exact, so F
  // is the one rounding of the product, as the expected values are.
  struct Case {
    double hour, minute, second;
    double seconds;  // elapsed solar seconds, by hand
  } const cases[] = {
      {0, 0, 0, 0.0},     {12, 0, 0, 43200.0},      {23, 59, 59, 86399.0}, {25, 0, 0, 90000.0},
      {0, 0, -30, -30.0}, {6, 30, 15.25, 23415.25}, {0, 90, 0, 5400.0},    {-1, 0, 0, -3600.0},
  };
  for (const auto& c : cases) {
    const TCalendarTime date{2004, 7, 14, c.hour, c.minute, c.second};
    const matem::TSiderealAngle a = SiderealAngle(date);
    EXPECT_EQ(a.F, c.seconds * kRatio) << c.hour << ":" << c.minute << ":" << c.second;
    EXPECT_EQ(a.S0, S0Of(date)) << "the time of day does not move S0";
    // S = (S0 + F) / 86400 * 2 pi, to a few ulps of S (extended precision
    // inside, one rounding at the end).
    EXPECT_NEAR(a.S, (a.S0 + a.F) / 86400.0 * 2.0 * matem::kPi, Ulps(a.S, 2)) << c.hour;
  }
}

TEST(SiderealAngle, OnJ2000DayAtZeroHours) {
  // 1 January 2000, 0h UT: T = -0.5 / 36525, so S0 is the constant term
  // less half a day's growth (118.28 s; the square term adds 2e-11 s), and
  // S = S0 * 2 pi / 86400, a little over a quarter turn.
  const matem::TSiderealAngle a = SiderealAngle({2000, 1, 1, 0, 0, 0});
  EXPECT_NEAR(a.S0, 24110.54841 - 8640184.812866 * 0.5 / 36525.0, 1e-10);  // ulp of 2.4e4 s is 3.6e-12
  EXPECT_EQ(a.F, 0.0);
  EXPECT_NEAR(a.S, a.S0 * 2.0 * matem::kPi / 86400.0, Ulps(a.S, 2));
  EXPECT_GT(a.S, matem::kPi / 2);
  EXPECT_LT(a.S, matem::kPi / 2 + 0.2);  // 10 degrees over: 24110.5 s of 86400
}

TEST(SiderealAngle, IsNotReducedToOneTurn) {
  // Tens of radians for dates years from 2000: positive after, negative
  // before (S0 grows by 236.555 s a day, 86400 s being one turn).
  struct Case {
    TCalendarTime date;
    double days;  // from J2000.0, by hand
  } const cases[] = {
      {{2010, 1, 1, 0, 0, 0}, 3652.5},
      {{1990, 1, 1, 0, 0, 0}, -3652.5},
      {{2100, 1, 1, 0, 0, 0}, 36524.5},
      {{1900, 1, 1, 0, 0, 0}, -36524.5},
  };
  for (const auto& c : cases) {
    const double s = SiderealAngle(c.date).S;
    const double turns = (24110.54841 + 236.555 * c.days) / 86400.0;  // rate rounded: 1e-3 turn
    EXPECT_NEAR(s, turns * 2.0 * matem::kPi, 0.01 * std::fabs(s)) << c.days;
    EXPECT_GT(std::fabs(s), 2.0 * matem::kPi) << c.days;
  }
}

TEST(SiderealAngle, FractionalDayMovesS0AndTheHourMovesF) {
  // Day 19.5 is half a day later at 0h: S0 grows by half a day of the
  // polynomial (118.28 s, and 2.5e-8 s from the square term between
  // T = 352.5 and 353 days), F does not change.
  const matem::TSiderealAngle whole = SiderealAngle({2000, 12, 19, 3, 0, 0});
  const matem::TSiderealAngle half = SiderealAngle({2000, 12, 19.5, 3, 0, 0});
  const double t1 = 352.5 / 36525.0, t2 = 353.0 / 36525.0;
  EXPECT_NEAR(half.S0 - whole.S0, 8640184.812866 * (t2 - t1) + 0.093104 * (t2 * t2 - t1 * t1), 1e-9);  // ulps of 1e5 s
  EXPECT_EQ(half.F, whole.F);
}

TEST(SiderealAngle, S0IsTheHeadOfThePrecessionNutationMatrix) {
  // S0 is head value 2 of the precession-nutation matrix of 0h UT of the
  // date, bit for bit.
  for (const TCalendarTime& date : earth_test::SampleCalendarDates(300, 31)) {
    const double T = matem::CenturiesSinceJ2000(matem::JulianDate0(date));
    EXPECT_EQ(SiderealAngle(date).S0, matem::PrecessionNutationMatrix(T).head2);
  }
}

TEST(SiderealAngle, AgreesWithErfaGmst82AtZeroHours) {
  // At 0h, S is S0 as an angle. eraGmst82 is the same 1982 polynomial,
  // reduced to one turn; S reaches 630 rad within a century, where an ulp
  // is 1.1e-13 rad, and four of them cover both libraries' rounding.
  for (const TCalendarTime& date : earth_test::SampleCalendarDates(3000, 32)) {
    const double s = SiderealAngle(date).S;
    double reduced = std::fmod(s, 2.0 * M_PI);
    if (reduced < 0.0) reduced += 2.0 * M_PI;
    double diff = std::fabs(reduced - eraGmst82(matem::JulianDate0(date), 0.0));
    diff = std::min(diff, 2.0 * M_PI - diff);
    EXPECT_LE(diff, Ulps(s, 4) + 4 * earth_test::kUlpOfOne);
  }
}

TEST(SiderealAngle, DiffersFromErfaGmst82DuringTheDayOnlyByTheRatioConstant) {
  // eraGmst82 advances through the day at 1 + 8640184.812866 / (36525 *
  // 86400) (plus the square term's 1e-10 of it); the program uses its own
  // ratio 1.002738034931157, 1.26e-7 larger. Within a day that is up to
  // 0.011 s, 8e-7 rad; an hour or minute weighted wrongly would be seconds
  // to hours off.
  const double erfa_ratio = 1.0 + 8640184.812866 / (36525.0 * 86400.0);
  std::mt19937_64 generator(33);
  std::uniform_real_distribution<double> second_of_day(0.0, 86400.0);
  for (TCalendarTime date : earth_test::SampleCalendarDates(1000, 34)) {
    const double t = second_of_day(generator);
    date.hour = std::floor(t / 3600.0);
    date.minute = std::floor((t - date.hour * 3600.0) / 60.0);
    date.second = t - date.hour * 3600.0 - date.minute * 60.0;
    const double elapsed = date.hour * 3600.0 + date.minute * 60.0 + date.second;
    const double s = SiderealAngle(date).S;
    double reduced = std::fmod(s, 2.0 * M_PI);
    if (reduced < 0.0) reduced += 2.0 * M_PI;
    const double want = eraGmst82(matem::JulianDate0(date), elapsed / 86400.0);
    double diff = reduced - want;
    if (diff > M_PI) diff -= 2.0 * M_PI;
    if (diff < -M_PI) diff += 2.0 * M_PI;
    const double expected = elapsed * (kRatio - erfa_ratio) * 2.0 * M_PI / 86400.0;
    EXPECT_NEAR(diff, expected, elapsed * 1e-10 * 7.3e-5 + 1e-12) << t;  // square term, then rounding of 630 rad
  }
}

TEST(SiderealAngle, TimeOfDayBeyondTheDoubleRangeRaisesTheOverflowFault) {
  struct Case {
    double hour, minute, second;
  } const cases[] = {{1e306, 0, 0}, {0, -1e307, 0}, {1e305, -1e307, 0}, {0, 0, 1.797e308}};
  for (const auto& c : cases) {
    try {
      SiderealAngle({2000, 1, 1, c.hour, c.minute, c.second});
      ADD_FAILURE() << "no fault for " << c.hour << " " << c.minute << " " << c.second;
    } catch (const fault::EFloatFault& e) {
      EXPECT_EQ(e.Kind(), fault::FaultKind::Overflow);
    }
  }
  // Large but representable: finite.
  EXPECT_TRUE(std::isfinite(SiderealAngle({2000, 1, 1, 1e300, 0, 0}).S));
}

TEST(EarthRotation, VelocityTermsByHand) {
  // v -+ w x r with w = 7.29212e-5 rad/s along +Z; the products w r are the
  // one rounding, the sums are checked to a few ulps of the velocity.
  struct Case {
    matem::TVector v, r;
    matem::TVector removed, added;
  } const cases[] = {
      {{0, 7500, 0}, {7e6, 0, 0}, {0, 7500 - 510.4484, 0}, {0, 7500 + 510.4484, 0}},
      {{1, 2, 3}, {0, 6.4e6, 1e6}, {1 + 466.69568, 2, 3}, {1 - 466.69568, 2, 3}},
      {{-100, 50, 7}, {-4e6, 3e6, -2e6}, {-100 + 218.7636, 50 + 291.6848, 7}, {-100 - 218.7636, 50 - 291.6848, 7}},
      {{5, 6, 7}, {0, 0, 6.4e6}, {5, 6, 7}, {5, 6, 7}},  // on the axis: nothing to remove
  };
  for (const auto& c : cases) {
    const matem::TVector removed = matem::RemoveEarthRotation(c.v, c.r);
    const matem::TVector added = matem::AddEarthRotation(c.v, c.r);
    EXPECT_NEAR(removed.x, c.removed.x, 1e-12);
    EXPECT_NEAR(removed.y, c.removed.y, 1e-12);
    EXPECT_EQ(removed.z, c.removed.z);
    EXPECT_NEAR(added.x, c.added.x, 1e-12);
    EXPECT_NEAR(added.y, c.added.y, 1e-12);
    EXPECT_EQ(added.z, c.added.z);
  }
}

TEST(EarthRotation, IsVMinusOmegaCrossRAndTheTwoUndoEachOther) {
  // Identity with the cross product (bit for bit: the same products and
  // sums), and the round trip to rounding of 1e4 m/s.
  std::mt19937_64 generator(35);
  std::uniform_real_distribution<double> position(-4.2e7, 4.2e7), velocity(-1e4, 1e4);
  const matem::TVector w{0, 0, kOmega};
  for (int k = 0; k < 500; ++k) {
    const matem::TVector r{position(generator), position(generator), position(generator)};
    const matem::TVector v{velocity(generator), velocity(generator), velocity(generator)};
    const matem::TVector wr = matem::CrossProduct(w, r);
    const matem::TVector removed = matem::RemoveEarthRotation(v, r);
    EXPECT_EQ(removed.x, v.x - wr.x);
    EXPECT_EQ(removed.y, v.y - wr.y);
    EXPECT_EQ(removed.z, v.z - wr.z);
    const matem::TVector back = matem::AddEarthRotation(removed, r);
    EXPECT_NEAR(back.x, v.x, 1e-11);
    EXPECT_NEAR(back.y, v.y, 1e-11);
    EXPECT_EQ(back.z, v.z);
  }
}

TEST(EarthRotation, SumBeyondTheDoubleRangeRaisesTheOverflowFault) {
  constexpr double kMax = std::numeric_limits<double>::max();
  EXPECT_THROW(matem::RemoveEarthRotation({kMax, 0, 0}, {0, 1e308, 0}), fault::EFloatFault);
  EXPECT_THROW(matem::AddEarthRotation({0, kMax, 0}, {1e308, 0, 0}), fault::EFloatFault);
}

}  // namespace
