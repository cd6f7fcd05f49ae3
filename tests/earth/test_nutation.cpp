// IAU 1980 nutation, mean obliquity and mean sidereal time at 0h, against
// ERFA and against the identities of the formulas.

#include "matem/Angles.h"
#include "matem/JulianDate.h"
#include "matem/Nutation.h"
#include "matem/NutationSeries.h"
#include "tests/earth/EarthTestSupport.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using earth_test::kDegreeDeficit;
using earth_test::kUlpOfOne;
using matem::ArcsecToRadians;
using matem::CenturiesSinceJ2000;
using matem::MeanSiderealTime0;
using matem::Nutation;
using matem::NutationMatrix;

// Beyond the degree constant's share, the two libraries round differently:
// sums of 106 terms of up to 1e-4 rad (ulp 1.4e-20), arguments of up to
// 2e4 rad (ulp 3.6e-12 rad, times amplitudes of 1e-6 rad), and T itself,
// which ERFA forms by division and we by multiplication (one ulp of T moves
// the arguments by 1e-12 |T| rad).
double RoundingAllowance(double T) { return 1e-17 + 1e-16 * std::fabs(T); }

TEST(Nutation, AgreesWithErfaNut80From1900To2100) {
  // eraNut80 sums the same IAU 1980 series with reduced arguments and the
  // full-precision arcsecond: what remains is the degree constant's share
  // (NutationDeficitBound) and rounding.
  for (const double jd : earth_test::SampleJulianDates(4000, 1)) {
    const double T = CenturiesSinceJ2000(jd);
    double dpsi = 0.0, deps = 0.0;
    eraNut80(jd, 0.0, &dpsi, &deps);
    const matem::TNutation n = Nutation(T);
    const auto bound = earth_test::NutationDeficitBound(T);
    EXPECT_NEAR(ArcsecToRadians(n.dpsi), dpsi, bound.dpsi + RoundingAllowance(T)) << "JD " << jd;
    EXPECT_NEAR(ArcsecToRadians(n.deps), deps, bound.deps + RoundingAllowance(T)) << "JD " << jd;
  }
}

TEST(Nutation, MeanObliquityIsErfaObl80ScaledByTheDegreeConstant) {
  // The same cubic: ours is ERFA's times the degree constant's ratio to
  // pi/180, to three ulps (the cubic summed by powers here, by Horner's rule
  // there, and the ratio's own rounding).
  for (const double jd : earth_test::SampleJulianDates(4000, 2)) {
    const double T = CenturiesSinceJ2000(jd);
    const double want = eraObl80(jd, 0.0) * (1.0 - kDegreeDeficit);
    EXPECT_NEAR(ArcsecToRadians(Nutation(T).eps0), want, 3 * kUlpOfOne * want) << "JD " << jd;
  }
}

TEST(NutationMatrix, AgreesWithErfaNutm80From1900To2100) {
  // eraNutm80 builds R1(-eps) R3(-dpsi) R1(eps0) by successive rotations, we
  // by the closed products: two ulps of 1 for the elements near 1, plus what
  // dpsi and deps carry from the degree constant and rounding (the elements
  // move by at most that much; the obliquity's own deficit, 7e-15 rad, only
  // enters multiplied by dpsi).
  for (const double jd : earth_test::SampleJulianDates(4000, 3)) {
    const double T = CenturiesSinceJ2000(jd);
    double r[3][3];
    eraNutm80(jd, 0.0, r);
    const auto bound = earth_test::NutationDeficitBound(T);
    const double tolerance = 2 * kUlpOfOne + bound.dpsi + bound.deps + 2 * RoundingAllowance(T);
    EXPECT_LE(earth_test::MaxDifference(NutationMatrix(T), r), tolerance) << "JD " << jd;
  }
}

TEST(MeanSiderealTime0, AgreesWithErfaGmst82AtZeroHours) {
  // eraGmst82 at a Julian date ending in .5 is the 1982 polynomial at 0h UT,
  // as an angle reduced to one turn; ours is in seconds, not reduced. The
  // unreduced angle reaches 630 rad within a century, where one ulp is
  // 1.1e-13 rad: four ulps of it cover the rounding of both libraries and of
  // the reduction.
  for (const matem::TCalendarTime& date : earth_test::SampleCalendarDates(3000, 4)) {
    const double jd = matem::JulianDate0(date);
    const double angle = MeanSiderealTime0(CenturiesSinceJ2000(jd)) * (2.0 * M_PI / 86400.0);
    double reduced = std::fmod(angle, 2.0 * M_PI);
    if (reduced < 0.0) reduced += 2.0 * M_PI;
    const double want = eraGmst82(jd, 0.0);
    double diff = std::fabs(reduced - want);
    diff = std::min(diff, 2.0 * M_PI - diff);  // the two may sit either side of 0
    const double ulp = std::nextafter(std::fabs(angle), INFINITY) - std::fabs(angle);
    EXPECT_LE(diff, 4 * ulp + 4 * kUlpOfOne) << date.year << "-" << date.month << "-" << date.day;
  }
}

TEST(NutationMatrix, ValuesAtTheReferenceEpochs) {
  // Hand derivation from the polynomials: at T = 0 only the constant terms
  // remain, exactly; at T = +-1 the powers add up, with the odd ones changing
  // sign for T = -1 (summed in the polynomials' order, so exact to one
  // rounding of each step: EXPECT_DOUBLE_EQ's four ulps).
  struct Case {
    double T;
    double s0, eps0;
  } const cases[] = {
      {0.0, 24110.54841, 84381.448},
      {1.0, 24110.54841 + 8640184.812866 + 0.093104 - 6.2e-6, 84381.448 - 46.815 - 0.00059 + 0.001813},
      {-1.0, 24110.54841 - 8640184.812866 + 0.093104 + 6.2e-6, 84381.448 + 46.815 - 0.00059 - 0.001813},
  };
  for (const auto& c : cases) {
    const matem::TMatrix n = NutationMatrix(c.T);
    EXPECT_DOUBLE_EQ(n.head2, c.s0) << c.T;
    EXPECT_DOUBLE_EQ(MeanSiderealTime0(c.T), c.s0) << c.T;
    EXPECT_DOUBLE_EQ(Nutation(c.T).eps0, c.eps0) << c.T;
    EXPECT_EQ(n.head1, 0.0);
    EXPECT_EQ(n.head3, 0.0);
  }
  EXPECT_EQ(MeanSiderealTime0(0.0), 24110.54841);
  EXPECT_EQ(Nutation(0.0).eps0, 84381.448);
}

TEST(NutationMatrix, IsTheNutationRotationOfItsOwnAngles) {
  // N = R1(-eps) R3(-dpsi) R1(eps0) with eps = eps0 + deps, built here from
  // the angles by explicit rotations: the closed formulas must agree to a few
  // ulps of 1. Catches a swapped obliquity or a sign in one element, which
  // the orthogonality test cannot see.
  const auto r1 = [](double a) {
    matem::TMatrix m;
    m.a11 = 1, m.a22 = std::cos(a), m.a23 = std::sin(a), m.a32 = -std::sin(a), m.a33 = std::cos(a);
    return m;
  };
  for (const double T : {-1.0, -0.3, 0.0, 0.009, 0.25, 1.0}) {
    const matem::TNutation n = Nutation(T);
    const double dpsi = ArcsecToRadians(n.dpsi), eps0 = ArcsecToRadians(n.eps0);
    const double eps = ArcsecToRadians(n.eps0 + n.deps);
    const matem::TMatrix want =
        matem::MatrixTimesMatrix(matem::MatrixTimesMatrix(r1(-eps), matem::RotationZ(-dpsi)), r1(eps0));
    EXPECT_LE(earth_test::MaxDifference(NutationMatrix(T), want), 4 * kUlpOfOne) << T;
  }
}

TEST(NutationMatrix, IsOrthogonalAndCarriesTheSiderealTimeForAnyEpoch) {
  // Orthogonal to 1e-15 (a few ulps of 1 from products of three rounded
  // factors); head 2 is MeanSiderealTime0 exactly, for epochs from a moment
  // to far outside any real date.
  for (const double T : {-1e50, -300.0, -1.0, -0.5 / 36525.0, 0.0, 1e-9, 0.009, 1.0, 30.0, 1e6, 5e102}) {
    const matem::TMatrix n = NutationMatrix(T);
    EXPECT_LE(earth_test::OrthogonalityError(n), 1e-15) << T;
    EXPECT_EQ(n.head2, MeanSiderealTime0(T)) << T;
  }
}

TEST(MeanSiderealTime0, IsNotReducedToOneDay) {
  // The panel's default date, 19 December 2000: 352.5 days after J2000.0,
  // so 24110.54841 s plus 352.5 days of 236.555 s of growth and 8.7e-6 s of
  // the square term (the cube's 5.6e-12 s is below the tolerance, which is
  // a few ulps of 1e5 s and of T).
  const double T = CenturiesSinceJ2000(matem::JulianDate0({2000, 12, 19, 0, 0, 0}));
  const double s0 = MeanSiderealTime0(T);
  EXPECT_GT(s0, 86400.0);
  const double t = 352.5 / 36525.0;
  EXPECT_NEAR(s0, 24110.54841 + 8640184.812866 * t + 0.093104 * t * t, 1e-9);
}

TEST(NutationSeries, FollowsTheIauSeriesWhereItsPrintedTableDiffers) {
  // Two rows pinned to the IAU 1980 series, whose values are easily taken
  // wrongly from other transcriptions. The series has, for term 34 (l + 2F + 2 Omega), a deps rate of -0.00001"
  // per century, and, for term 66, the argument l + l' with no F. Both
  // effects are below 0.001" and the comparison with ERFA would catch them
  // only as a few 1e-10 rad; this pins the rows themselves.
  const matem::TNutationTerm& t34 = matem::kNutationBlock2[34 - 31];
  EXPECT_EQ(t34.l, 1);
  EXPECT_EQ(t34.F, 2);
  EXPECT_EQ(t34.Om, 2);
  EXPECT_EQ(t34.depsRate, -0.00001);
  const matem::TNutationTerm& t66 = matem::kNutationBlock2[66 - 31];
  EXPECT_EQ(t66.l, 1);
  EXPECT_EQ(t66.lp, 1);
  EXPECT_EQ(t66.F, 0);
  EXPECT_EQ(t66.D, 0);
  EXPECT_EQ(t66.Om, 0);
  EXPECT_EQ(t66.dpsi, -0.0003);
}

}  // namespace
