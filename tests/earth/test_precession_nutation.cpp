// The precession-nutation product N P.

#include "matem/JulianDate.h"
#include "matem/Nutation.h"
#include "matem/Precession.h"
#include "matem/PrecessionNutation.h"
#include "tests/earth/EarthTestSupport.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

using earth_test::kDegreeDeficit;
using earth_test::kUlpOfOne;
using matem::PrecessionNutationMatrix;

TEST(PrecessionNutationMatrix, AgreesWithErfaPnm80From1900To2100) {
  // eraPnm80 multiplies its nutation and precession matrices in the same
  // order. The product carries both factors' differences (the degree
  // deficit in the precession angles, 5e-16 rad per century, and in the
  // nutation) plus the rounding of the product's sums: three ulps of 1.
  for (const double jd : earth_test::SampleJulianDates(4000, 21)) {
    const double T = matem::CenturiesSinceJ2000(jd);
    double r[3][3];
    eraPnm80(jd, 0.0, r);
    const auto nutation = earth_test::NutationDeficitBound(T);
    const double precession = 1.1 * kDegreeDeficit * 0.0321 * std::fabs(T);  // 6617" per century
    const double tolerance = 3 * kUlpOfOne + precession + nutation.dpsi + nutation.deps + 1e-16 * std::fabs(T);
    EXPECT_LE(earth_test::MaxDifference(PrecessionNutationMatrix(T), r), tolerance) << "JD " << jd;
  }
}

TEST(PrecessionNutationMatrix, IsTheNutationMatrixAloneAtJ2000) {
  // 1 January 2000, day 1.5: T = 0, P is the identity, and N I = N exactly
  // (each element is one product by 1 plus two by 0).
  const double T = matem::CenturiesSinceJ2000(matem::JulianDate0({2000, 1, 1.5, 0, 0, 0}));
  ASSERT_EQ(T, 0.0);
  const matem::TMatrix m = PrecessionNutationMatrix(T);
  const matem::TMatrix n = matem::NutationMatrix(T);
  EXPECT_EQ(earth_test::Elements(m), earth_test::Elements(n));
  EXPECT_EQ(m.head2, 24110.54841);
}

TEST(PrecessionNutationMatrix, HeadCarriesTheSiderealTimeOfTheNutationMatrix) {
  for (const double jd : earth_test::SampleJulianDates(200, 22)) {
    const double T = matem::CenturiesSinceJ2000(jd);
    const matem::TMatrix m = PrecessionNutationMatrix(T);
    EXPECT_EQ(m.head1, 0.0);
    EXPECT_EQ(m.head2, matem::NutationMatrix(T).head2);
    EXPECT_EQ(m.head3, 0.0);
  }
}

TEST(PrecessionNutationMatrix, PrecessionDominatesAndNutationStaysSmall) {
  // Over 1900 to 2100 the product differs from P alone by less than 1e-4 in
  // every element (dpsi stays below 20", 1e-4 rad), while row 1's
  // off-diagonal elements follow the precession: a12 about -(zeta + z),
  // a13 about -theta, to within that same 1e-4.
  for (const double jd : earth_test::SampleJulianDates(500, 23)) {
    const double T = matem::CenturiesSinceJ2000(jd);
    const matem::TMatrix m = PrecessionNutationMatrix(T);
    EXPECT_LT(earth_test::MaxDifference(m, matem::PrecessionMatrix(T)), 1e-4) << "JD " << jd;
    const double arcsec = matem::kRadPerDeg / 3600.0;
    EXPECT_NEAR(m.a12, -2 * 2306.2181 * T * arcsec, 1.2e-4) << "JD " << jd;  // + the T^2 terms: 7e-6
    EXPECT_NEAR(m.a13, -2004.3109 * T * arcsec, 1.2e-4) << "JD " << jd;
  }
}

TEST(PrecessionNutationMatrix, IsOrthogonal) {
  // Rows of unit length and mutually perpendicular to 1e-15.
  for (const double jd : earth_test::SampleJulianDates(1000, 24))
    EXPECT_LE(earth_test::OrthogonalityError(PrecessionNutationMatrix(matem::CenturiesSinceJ2000(jd))), 1e-15);
}

}  // namespace
