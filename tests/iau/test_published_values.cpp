// The library's pieces against the test values ERFA publishes with its
// sources (t_erfa_c.c), and the full chain against the worked example of
// Vallado et al. (2006, "Revisiting Spacetrack Report #3", and Vallado's
// "Fundamentals of Astrodynamics", example 3-15).

#include "iau/Cip.h"
#include "iau/EarthRotation.h"
#include "iau/FrameBias.h"
#include "iau/IauFrames.h"
#include "iau/Teme.h"
#include "iau/TimeScales.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using iau::TJulianDate;

// t_c2t06a's instant: TT = UT1 = MJD 53736.0, and its pole.
constexpr TJulianDate kErfaDate{2400000.5, 53736.0};
constexpr double kErfaXp = 2.55060238e-7;
constexpr double kErfaYp = 1.860359247e-6;

TEST(PublishedValues, TimeScalesMatchErfaTests) {
  // t_utctai, t_taitt, t_utcut1: UTC 2453750.5 + 0.892100694, dUT1 0.3341 s.
  const iau::TUtc utc{{2453750.5, 0.892100694}};
  const iau::TTimeScales t = iau::TimeScalesOf(utc, 0.3341);
  EXPECT_EQ(t.tt.jd1, 2453750.5);
  // TAI 0.8924826384444444444 (t_utctai) plus 32.184 s.
  EXPECT_NEAR(t.tt.jd2, 0.8924826384444444444 + 32.184 / 86400.0, 1e-12);
  EXPECT_EQ(t.ut1.jd1, 2453750.5);
  EXPECT_NEAR(t.ut1.jd2, 0.8921045608981481481, 1e-12);
  EXPECT_FALSE(t.leapSecondsUnsure);
}

TEST(PublishedValues, CalendarUtcOnALeapSecondMatchesErfaTest) {
  // t_dtf2d: 1994-06-30 23:59:60.13599 UTC, in the leap second.
  const iau::TUtc utc = iau::UtcFromCalendar(1994, 6, 30, 23, 59, 60.13599);
  EXPECT_NEAR(utc.jd.jd1 + utc.jd.jd2, 2449534.49999, 1e-6);
}

TEST(PublishedValues, CipSeriesMatchesErfaTest) {
  const iau::TCip c = iau::CipFromSeries(kErfaDate);
  EXPECT_NEAR(c.X, 0.5791308482835292617e-3, 1e-14);
  EXPECT_NEAR(c.Y, 0.4020580099454020310e-4, 1e-15);
  EXPECT_NEAR(c.s, -0.1220032294164579896e-7, 1e-18);
}

// t_c2t06a's celestial-to-terrestrial matrix, from our pieces with the CIP
// from the series and interpolated.
TEST(PublishedValues, CelestialToTerrestrialMatrixMatchesErfaTest) {
  constexpr double kExpected[3][3] = {{-0.1810332128305897282, 0.9834769806938592296, 0.6555550962998436505e-4},
                                      {-0.9834768134136214897, -0.1810332203649130832, 0.5749800844905594110e-3},
                                      {0.5773474024748545878e-3, 0.3961816829632690581e-4, 0.9999998325501747785}};
  iau::TTimeScales t;
  t.tt = kErfaDate;
  t.ut1 = kErfaDate;
  iau::TEopValues eop;
  eop.xp = kErfaXp;
  eop.yp = kErfaYp;
  iau::TCipInterpolator interpolator;
  const struct {
    const char* cip;
    iau::TCip value;
  } cases[] = {{"series", iau::CipFromSeries(t.tt)}, {"interpolated", interpolator.At(t.tt)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cip);
    const iau::TRotation m = iau::GcrsToItrsMatrix(iau::EarthRotationOf(t, eop, c.value));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_NEAR(m.m[i][j], kExpected[i][j], 1e-12) << i << j;
  }
}

TEST(PublishedValues, TemeTurnsByGmst82OfErfaTest) {
  iau::TTimeScales t;
  t.tt = kErfaDate;
  t.ut1 = kErfaDate;
  const iau::TTemeRotation r = iau::TemeRotationOf(t, iau::TEopValues{});
  constexpr double kGmst = 1.754174981860675096;  // t_gmst82
  EXPECT_NEAR(r.temeToPef.m[0][0], std::cos(kGmst), 1e-14);
  EXPECT_NEAR(r.temeToPef.m[0][1], std::sin(kGmst), 1e-14);
  EXPECT_NEAR(r.temeToPef.m[1][0], -std::sin(kGmst), 1e-14);
  EXPECT_EQ(r.temeToPef.m[2][2], 1.0);
  // Zero pole, and no s' in TEME's polar motion: W is the identity.
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(r.pefToItrs.m[i][j], i == j ? 1.0 : 0.0) << i << j;
  // The rate of GMST82 in 2006: 7.2921158553e-5 rad/s to the digits printed
  // by the 1982 polynomial's derivative.
  EXPECT_NEAR(r.omega, 7.29211585e-5, 1e-13);
}

TEST(PublishedValues, FrameBiasMatchesErfaTest) {
  // t_bp06's rb.
  constexpr double kExpected[3][3] = {{0.9999999999999942497, -0.7078368960971557145e-7, 0.8056213977613185606e-7},
                                      {0.7078368694637674333e-7, 0.9999999999999969484, 0.3305943742989134124e-7},
                                      {-0.8056214211620056792e-7, -0.3305943172740586950e-7, 0.9999999999999962084}};
  const iau::TRotation& b = iau::FrameBias();
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(b.m[i][j], kExpected[i][j], 1e-14) << i << j;
}

// Vallado's example: TEME from SGP4 at 2004-04-06 07:51:28.386009 UTC with
// dUT1 = -0.4399619 s, xp = -0.140682", yp = 0.333309", LOD = 1.5563 ms,
// dX = -0.000205", dY = -0.000136". The published ITRF and GCRF vectors are
// given to 0.1 mm and 1 um/s but come from the authors' own chain (e.g. no
// s' in the polar motion); ours agrees to about 1 cm and 0.5 mm/s.
TEST(PublishedValues, ValladoExampleTemeToItrsAndGcrs) {
  iau::TEopValues eop;
  eop.dut1 = -0.4399619;
  eop.xp = -0.140682 * iau::kRadPerArcsec;
  eop.yp = 0.333309 * iau::kRadPerArcsec;
  eop.dX = -0.000205 * iau::kRadPerArcsec;
  eop.dY = -0.000136 * iau::kRadPerArcsec;
  eop.dut1Rate = -0.0015563 / 86400.0;
  iau::TIauFrames frames(iau::TEarthOrientation::Fixed(eop));
  const iau::TUtc utc = iau::UtcFromCalendar(2004, 4, 6, 7, 51, 28.386009);
  const iau::TState teme{{5094180.16210, 6127644.65950, 6380344.53270}, {-4746.131487, 785.818041, 5531.931288}};
  const iau::TState itrfPublished{{-1033479.3830, 7901295.2754, 6380356.5958},
                                  {-3225.636520, -2872.451450, 5531.924446}};
  const iau::TState gcrfPublished{{5102508.958, 6123011.401, 6378136.928}, {-4743.220016, 790.536493, 5533.755287}};
  constexpr double kPositionTolerance = 0.02;  // m
  constexpr double kVelocityTolerance = 1e-3;  // m/s

  const iau::TState itrs = frames.TemeToItrs(utc, teme);
  const iau::TState gcrs = frames.TemeToGcrs(utc, teme);
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(itrs.r[i], itrfPublished.r[i], kPositionTolerance) << i;
    EXPECT_NEAR(itrs.v[i], itrfPublished.v[i], kVelocityTolerance) << i;
    EXPECT_NEAR(gcrs.r[i], gcrfPublished.r[i], kPositionTolerance) << i;
    EXPECT_NEAR(gcrs.v[i], gcrfPublished.v[i], kVelocityTolerance) << i;
  }
}

}  // namespace
