// The frames as a whole: against ERFA's own celestial-to-terrestrial matrix
// computed directly, round trips, the velocity terms against finite
// differences, the effect of dUT1, the notices, the time scales' limits.

#include "iau/FrameBias.h"
#include "iau/IauError.h"
#include "iau/IauFrames.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

using iau::TState;
using iau::TUtc;

double Distance(const iau::TVector3& a, const iau::TVector3& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}
double Length(const iau::TVector3& a) { return std::hypot(a[0], a[1], a[2]); }

// LEO, GEO and a Molniya apogee, in a celestial frame.
const TState kOrbits[] = {
    {{6778137.0, 0.0, 0.0}, {0.0, 5422.5, 5422.5}},
    {{-30000000.0, 29628000.0, 0.0}, {-2161.0, -2188.0, 0.0}},
    {{-10000000.0, 20000000.0, 40000000.0}, {-1400.0, 500.0, 0.0}},
};

iau::TEopValues SomeEop() {
  iau::TEopValues e;
  e.dut1 = -0.3;
  e.xp = 0.12 * iau::kRadPerArcsec;
  e.yp = 0.35 * iau::kRadPerArcsec;
  e.dX = 0.2 * iau::kRadPerMilliarcsec;
  e.dY = -0.1 * iau::kRadPerMilliarcsec;
  return e;
}

const TUtc kDates[] = {iau::UtcFromCalendar(1975, 3, 1, 0, 0, 0.0), iau::UtcFromCalendar(2000, 1, 1, 12, 0, 0.0),
                       iau::UtcFromCalendar(2016, 12, 31, 23, 59, 60.5),
                       iau::UtcFromCalendar(2024, 7, 15, 8, 17, 23.25), iau::UtcFromCalendar(2045, 11, 30, 23, 0, 0.0)};

TUtc Later(TUtc t, double seconds) { return {{t.jd.jd1, t.jd.jd2 + seconds / 86400.0}}; }

// ERFA directly: the times, eraC2t06a, and the velocity term of the same model.
TEST(IauFrames, GcrsToItrsMatchesErfaDirectly) {
  const iau::TEopValues eop = SomeEop();
  iau::TEopValues noOffsets = eop;
  noOffsets.dX = noOffsets.dY = 0.0;  // eraC2t06a takes none
  iau::TIauFrames frames(iau::TEarthOrientation::Fixed(noOffsets));
  for (const TUtc& utc : kDates) {
    double tai1, tai2, tt1, tt2, ut11, ut12, rc2t[3][3];
    eraUtctai(utc.jd.jd1, utc.jd.jd2, &tai1, &tai2);
    eraTaitt(tai1, tai2, &tt1, &tt2);
    eraUtcut1(utc.jd.jd1, utc.jd.jd2, eop.dut1, &ut11, &ut12);
    eraC2t06a(tt1, tt2, ut11, ut12, eop.xp, eop.yp, rc2t);
    for (const TState& gcrs : kOrbits) {
      double r[3] = {gcrs.r[0], gcrs.r[1], gcrs.r[2]}, expected[3];
      eraRxp(rc2t, r, expected);
      const TState itrs = frames.GcrsToItrs(utc, gcrs);
      // The interpolation's bound on the rotation, times the distance.
      EXPECT_LE(Distance(itrs.r, {expected[0], expected[1], expected[2]}), 2e-12 * Length(gcrs.r));
    }
  }
}

TEST(IauFrames, InterpolatedAndSeriesAgreeOnStates) {
  iau::TIauFrames fast(iau::TEarthOrientation::Fixed(SomeEop()));
  iau::TIauFrames series(iau::TEarthOrientation::Fixed(SomeEop()), iau::TCipMethod::Series);
  for (const TUtc& utc : kDates)
    for (const TState& s : kOrbits) {
      const TState a = fast.GcrsToItrs(utc, s), b = series.GcrsToItrs(utc, s);
      EXPECT_LE(Distance(a.r, b.r), 2e-12 * Length(s.r));
      EXPECT_LE(Distance(a.v, b.v), 2e-12 * Length(s.v) + 1e-12 * iau::kEraRate * Length(s.r));
    }
}

TEST(IauFrames, EveryConversionAndItsInverseReturnTheState) {
  iau::TIauFrames frames(iau::TEarthOrientation::Fixed(SomeEop()));
  using TConversion = TState (iau::TIauFrames::*)(TUtc, const TState&);
  const struct {
    const char* name;
    TConversion there, back;
  } pairs[] = {
      {"GCRS-ITRS", &iau::TIauFrames::GcrsToItrs, &iau::TIauFrames::ItrsToGcrs},
      {"J2000-ITRS", &iau::TIauFrames::J2000ToItrs, &iau::TIauFrames::ItrsToJ2000},
      {"TEME-ITRS", &iau::TIauFrames::TemeToItrs, &iau::TIauFrames::ItrsToTeme},
      {"TEME-GCRS", &iau::TIauFrames::TemeToGcrs, &iau::TIauFrames::GcrsToTeme},
  };
  for (const auto& p : pairs)
    for (const TUtc& utc : kDates)
      for (const TState& s : kOrbits) {
        SCOPED_TRACE(p.name);
        const TState there = (frames.*p.there)(utc, s);
        const TState back = (frames.*p.back)(utc, there);
        EXPECT_GT(Distance(there.r, s.r), 1.0);  // a real turn
        EXPECT_LE(Distance(back.r, s.r), 1e-15 * 8 * Length(s.r));
        EXPECT_LE(Distance(back.v, s.v), 1e-9);
      }
  for (const TState& s : kOrbits) {
    const TState back = iau::J2000ToGcrs(iau::GcrsToJ2000(s));
    EXPECT_LE(Distance(back.r, s.r), 1e-15 * 8 * Length(s.r));
  }
}

// An inertial straight line r0 + v0 t, taken to the ITRS at t - h and t + h:
// the difference quotient is the Earth-fixed velocity. The conversion's
// velocity leaves out the turn of the CIP (a few 1e-12 rad/s), so they
// agree to a few 1e-4 m/s at GEO; a wrong sign or size of w x r would miss
// by kilometres per second.
TEST(IauFrames, EarthFixedVelocitiesAreTheRateOfTheEarthFixedPosition) {
  constexpr double kHalfStep = 0.5;    // s
  constexpr double kTolerance = 5e-4;  // m/s
  iau::TEopValues eop = SomeEop();
  iau::TIauFrames frames(iau::TEarthOrientation::Fixed(eop));
  using TConversion = TState (iau::TIauFrames::*)(TUtc, const TState&);
  const struct {
    const char* from;
    TConversion toItrs;
  } frames_[] = {{"GCRS", &iau::TIauFrames::GcrsToItrs}, {"TEME", &iau::TIauFrames::TemeToItrs}};
  const TUtc utc = iau::UtcFromCalendar(2024, 7, 15, 8, 17, 23.25);
  for (const auto& f : frames_)
    for (const TState& s : kOrbits) {
      SCOPED_TRACE(f.from);
      auto at = [&](double dt) {
        const TState moved{{s.r[0] + s.v[0] * dt, s.r[1] + s.v[1] * dt, s.r[2] + s.v[2] * dt}, s.v};
        return (frames.*f.toItrs)(Later(utc, dt), moved);
      };
      const TState now = at(0.0), before = at(-kHalfStep), after = at(kHalfStep);
      for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(now.v[i], (after.r[i] - before.r[i]) / (2.0 * kHalfStep), kTolerance) << i;
    }
}

// dUT1 = +0.5 s turns the Earth as half a second later would (the
// precession-nutation of half a second is below 1e-11 rad).
TEST(IauFrames, Ut1AheadOfUtcTurnsTheEarthFurther) {
  iau::TEopValues ahead;
  ahead.dut1 = 0.5;
  iau::TIauFrames withDut1(iau::TEarthOrientation::Fixed(ahead));
  iau::TIauFrames without(iau::TEarthOrientation::Zero());
  const TUtc utc = iau::UtcFromCalendar(2024, 3, 1, 6, 0, 0.0);
  for (const TState& s : kOrbits) {
    const TState a = withDut1.GcrsToItrs(utc, s), b = without.GcrsToItrs(Later(utc, 0.5), s);
    EXPECT_LE(Distance(a.r, b.r), 1e-3);
    EXPECT_GT(Distance(a.r, without.GcrsToItrs(utc, s).r), 100.0);
  }
}

TEST(IauFrames, NoticesSayWhatTheResultRestsOn) {
  const TUtc utc = iau::UtcFromCalendar(2024, 3, 1, 6, 0, 0.0);
  const iau::TIauFrames zero(iau::TEarthOrientation::Zero());
  EXPECT_TRUE(zero.ZeroEopAssumed());
  ASSERT_EQ(zero.NoticesAt(utc).size(), 1u);
  EXPECT_EQ(zero.NoticesAt(utc)[0], iau::kZeroEopNotice);

  const iau::TIauFrames typed(iau::TEarthOrientation::Fixed(SomeEop()));
  EXPECT_FALSE(typed.ZeroEopAssumed());
  EXPECT_TRUE(typed.NoticesAt(utc).empty());
  // Beyond ERFA's leap-second table by more than five years.
  const std::vector<std::string> late = typed.NoticesAt(iau::UtcFromCalendar(2040, 1, 1, 0, 0, 0.0));
  ASSERT_EQ(late.size(), 1u);
  EXPECT_NE(late[0].find("leap-second table"), std::string::npos);
  EXPECT_TRUE(typed.TimesAt(iau::UtcFromCalendar(2040, 1, 1, 0, 0, 0.0)).leapSecondsUnsure);
}

// The code of the TIauError that `raise` throws; nothing when it throws none.
template <class F>
std::optional<iau::EIauReason> CodeOf(F raise) {
  try {
    raise();
  } catch (const iau::TIauError& e) {
    return e.Reason().code;
  }
  return std::nullopt;
}

TEST(TimeScales, DatesUtcDoesNotCoverAreErrors) {
  using R = iau::EIauReason;
  EXPECT_EQ(CodeOf([] { iau::UtcFromCalendar(1959, 12, 31, 0, 0, 0.0); }), R::UtcBefore1960);
  EXPECT_EQ(CodeOf([] { iau::UtcFromCalendar(2023, 2, 30, 0, 0, 0.0); }), R::NotAValidUtcDate);
  EXPECT_EQ(CodeOf([] { iau::UtcFromCalendar(2023, 2, 3, 24, 0, 0.0); }), R::NotAValidUtcDate);
  // A second 60 only on a day that ends with a leap second.
  EXPECT_EQ(CodeOf([] { iau::UtcFromCalendar(2023, 2, 3, 23, 59, 60.5); }), R::NotAValidUtcDate);
  EXPECT_NO_THROW(iau::UtcFromCalendar(2016, 12, 31, 23, 59, 60.5));
  EXPECT_EQ(CodeOf([] { iau::TimeScalesOf({{2400000.5, 36000.0}}, 0.0); }), R::UtcBefore1960);  // 1957
  EXPECT_EQ(CodeOf([] { iau::UtcFromCalendar(2023, 2, 3, 12, 0, std::nan("")); }), R::UtcSecondsNotANumber);
  EXPECT_EQ(CodeOf([] { iau::TimeScalesOf({{2400000.5, std::nan("")}}, 0.0); }), R::UtcNotANumber);
}

TEST(IauFrames, AStateThatIsNotANumberIsAnError) {
  iau::TIauFrames frames(iau::TEarthOrientation::Zero());
  const TUtc utc = iau::UtcFromCalendar(2024, 3, 1, 6, 0, 0.0);
  TState bad = kOrbits[0];
  bad.v[2] = std::nan("");
  using R = iau::EIauReason;
  EXPECT_EQ(CodeOf([&] { frames.GcrsToItrs(utc, bad); }), R::StateNotFinite);
  EXPECT_EQ(CodeOf([&] { frames.TemeToGcrs(utc, bad); }), R::StateNotFinite);
  bad = kOrbits[1];
  bad.r[0] = INFINITY;
  EXPECT_EQ(CodeOf([&] { frames.ItrsToJ2000(utc, bad); }), R::StateNotFinite);
  EXPECT_EQ(CodeOf([&] { frames.ItrsToTeme(utc, bad); }), R::StateNotFinite);
}

TEST(TimeScales, TtRunsAheadOfUtcByTheLeapSecondsAnd32184Ms) {
  const struct {
    TUtc utc;
    double ttMinusUtc;
  } cases[] = {{iau::UtcFromCalendar(2016, 12, 30, 12, 0, 0.0), 68.184},
               {iau::UtcFromCalendar(2017, 1, 1, 12, 0, 0.0), 69.184},
               {iau::UtcFromCalendar(1999, 1, 1, 0, 0, 0.0), 64.184}};
  for (const auto& c : cases) {
    const iau::TTimeScales t = iau::TimeScalesOf(c.utc, 0.25);
    const double tt = ((t.tt.jd1 - c.utc.jd.jd1) + (t.tt.jd2 - c.utc.jd.jd2)) * 86400.0;
    const double ut1 = ((t.ut1.jd1 - c.utc.jd.jd1) + (t.ut1.jd2 - c.utc.jd.jd2)) * 86400.0;
    EXPECT_NEAR(tt, c.ttMinusUtc, 1e-5);
    EXPECT_NEAR(ut1, 0.25, 1e-5);
  }
}

}  // namespace

namespace {

// Minutes across a leap second, the change of year without one, and days
// far apart: the cache's sums against ERFA's look-ups.
TEST(TimeScales, TheDayCacheAgreesWithTheTableLookUps) {
  iau::TTimeScaleCache cache;
  const struct {
    int year, month, day;
  } firstDays[] = {{2016, 12, 30}, {2018, 12, 31}, {1972, 6, 29}, {1968, 1, 1}, {2024, 2, 28}, {2035, 7, 1}};
  for (const auto& first : firstDays) {
    const TUtc start = iau::UtcFromCalendar(first.year, first.month, first.day, 0, 0, 0.0);
    for (int minute = 0; minute < 3 * 1440; minute += 7) {
      const TUtc utc = Later(start, minute * 60.0);
      const iau::TTimeScales a = cache.At(utc, -0.3), b = iau::TimeScalesOf(utc, -0.3);
      SCOPED_TRACE(first.year);
      EXPECT_NEAR((a.tt.jd1 - b.tt.jd1) + (a.tt.jd2 - b.tt.jd2), 0.0, 1e-15) << minute;
      EXPECT_NEAR((a.ut1.jd1 - b.ut1.jd1) + (a.ut1.jd2 - b.ut1.jd2), 0.0, 1e-15) << minute;
      EXPECT_EQ(a.leapSecondsUnsure, b.leapSecondsUnsure) << minute;
    }
  }
}

}  // namespace
