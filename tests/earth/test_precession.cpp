// IAU 1976 precession, against ERFA and against the identities of the
// formulas.

#include "matem/JulianDate.h"
#include "matem/Precession.h"
#include "tests/earth/EarthTestSupport.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using earth_test::kDegreeDeficit;
using earth_test::kUlpOfOne;
using matem::PrecessionMatrix;

// The program's radians per arcsecond, for hand-derived angles.
constexpr double kArcsec = matem::kRadPerDeg / 3600.0;

// zeta + z + theta per century, radians (the linear terms; the square terms
// add under 1.4" within a century): every element moves by at most the sum
// of its angles' changes.
constexpr double kAnglesPerCentury = (2306.2181 + 2306.2181 + 2004.3109 + 1.4) * earth_test::kExactRadPerArcsec;

TEST(PrecessionMatrix, AgreesWithErfaPmat76From1900To2100) {
  // eraPmat76 forms the same three angles with the full-precision arcsecond
  // and applies them as successive rotations. Ours are smaller by the degree
  // deficit, about 5e-16 rad per century in all; one ulp of 1 covers the
  // rounding of the elements near 1, and a ten per cent margin T's ulp.
  for (const double jd : earth_test::SampleJulianDates(4000, 11)) {
    const double T = matem::CenturiesSinceJ2000(jd);
    double r[3][3];
    eraPmat76(jd, 0.0, r);
    const double tolerance = kUlpOfOne + 1.1 * kDegreeDeficit * kAnglesPerCentury * std::fabs(T);
    EXPECT_LE(earth_test::MaxDifference(PrecessionMatrix(T), r), tolerance) << "JD " << jd;
  }
}

TEST(PrecessionMatrix, IsTheIdentityAtJ2000) {
  const matem::TMatrix p = PrecessionMatrix(0.0);
  matem::TMatrix identity;
  identity.a11 = identity.a22 = identity.a33 = 1.0;
  EXPECT_EQ(earth_test::Elements(p), earth_test::Elements(identity));
  EXPECT_EQ(p.head1, 0.0);
  EXPECT_EQ(p.head2, 0.0);
  EXPECT_EQ(p.head3, 0.0);
}

TEST(PrecessionMatrix, RecoversTheThreeAnglesOneCenturyEitherSide) {
  // Hand sums of the polynomials at T = +-1 (odd powers change sign). The
  // angles come back from the matrix as zeta = atan2(-a32, a31),
  // z = atan2(-a23, -a13), theta = atan2(hypot(a31, a32), a33); the elements'
  // rounding costs about 1e-16 of each angle (0.01 rad), so 1e-17 rad.
  struct Case {
    double T;
    double zeta, z, theta;  // arcseconds
  } const cases[] = {
      {1.0, 2306.2181 + 0.30188 + 0.017998, 2306.2181 + 1.09468 + 0.018203, 2004.3109 - 0.42665 - 0.041833},
      {-1.0, -2306.2181 + 0.30188 - 0.017998, -2306.2181 + 1.09468 - 0.018203, -2004.3109 - 0.42665 + 0.041833},
  };
  for (const auto& c : cases) {
    const matem::TMatrix p = PrecessionMatrix(c.T);
    // theta is negative for T = -1: the sine of theta carries its sign into
    // a31, a32, a13 and a23, and the atan2 pairs take it back out.
    const double sign = c.theta < 0 ? -1.0 : 1.0;
    EXPECT_NEAR(std::atan2(-sign * p.a32, sign * p.a31), c.zeta * kArcsec, 1e-17) << c.T;
    EXPECT_NEAR(std::atan2(-sign * p.a23, -sign * p.a13), c.z * kArcsec, 1e-17) << c.T;
    EXPECT_NEAR(sign * std::atan2(std::hypot(p.a31, p.a32), p.a33), c.theta * kArcsec, 1e-17) << c.T;
  }
}

TEST(PrecessionMatrix, IsCloseToATurnAboutZByZetaPlusZForSmallT) {
  // First-order expansion: a12 = -(zeta + z), a21 = zeta + z, a31 = theta,
  // a13 = -theta; the second-order terms are below the square of the largest
  // angle.
  for (const double T : {1e-6, -1e-6, 1e-4, -3e-4}) {
    const double zeta = (2306.2181 * T + 0.30188 * T * T) * kArcsec;
    const double z = (2306.2181 * T + 1.09468 * T * T) * kArcsec;
    const double theta = (2004.3109 * T - 0.42665 * T * T) * kArcsec;
    const double second_order = 2 * (zeta + z) * (zeta + z);
    const matem::TMatrix p = PrecessionMatrix(T);
    EXPECT_NEAR(p.a12, -(zeta + z), second_order) << T;
    EXPECT_NEAR(p.a21, zeta + z, second_order) << T;
    EXPECT_NEAR(p.a31, theta, second_order) << T;
    EXPECT_NEAR(p.a13, -theta, second_order) << T;
  }
}

TEST(PrecessionMatrix, IsOrthogonalForAnyEpoch) {
  // To 1e-15: a few ulps of 1 from products of three rounded factors.
  for (const double T : {-1e50, -300.0, -1.0, -1e-5, 0.0, 1e-9, 0.5, 1.0, 30.0, 1e6, 5e102})
    EXPECT_LE(earth_test::OrthogonalityError(PrecessionMatrix(T)), 1e-15) << T;
}

}  // namespace
