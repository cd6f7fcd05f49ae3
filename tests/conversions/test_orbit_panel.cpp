// The orbit panel's input modes without the window: the derived form of each
// pair of elements.

#include "conversions/OrbitPanel.h"
#include "fault/DomainError.h"
#include "fault/FloatFault.h"
#include "matem/Constants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using conversions::CompleteElements;
using conversions::TInputModes;
using conversions::TTypedElements;

// A few ulps of the values involved: the formulas round at each step.
constexpr double kKmTolerance = 1e-9;
constexpr double kDegTolerance = 1e-9;

// The first two typed numbers are A and e in this mode. Here Rp = 6300 and Ra = 7700, so Hp = -71
// and Ha = 1329: a perigee below the surface is computed like any other and raises nothing.
TEST(CompleteElements, AxisModeGivesTheHeights) {
  // Hand derivation: Rp = A (1 - e), Ra = A (1 + e).
  const auto c = CompleteElements({}, 6371.0, {7000.0, 0.1, 0, 0, 0, 0});
  EXPECT_NEAR(c.Hp, 7000.0 * 0.9 - 6371.0, kKmTolerance);
  EXPECT_NEAR(c.Ha, 7000.0 * 1.1 - 6371.0, kKmTolerance);
  // The typed pair is handed through without arithmetic, so these two compare exactly while the
  // heights need a tolerance.
  EXPECT_EQ(c.A, 7000.0);
  EXPECT_EQ(c.e, 0.1);
}

TEST(CompleteElements, HeightsModeGivesBackTheAxisAndEccentricity) {
  const auto axis = CompleteElements({}, 6371.0, {26600.0, 0.7, 63.4, 10, 30, 270});
  TInputModes heights;
  heights.axis = false;
  // With axis off, the same two slots hold Ha first and Hp second. The heights are 38849 and 1609,
  // so Ra = 45220 and Rp = 7980, whose mean is A = 26600, and Ra / A - 1 gives back e = 0.7.
  const auto back = CompleteElements(heights, 6371.0, {axis.Ha, axis.Hp, 63.4, 10, 30, 270});
  EXPECT_NEAR(back.A, 26600.0, kKmTolerance * 10);
  EXPECT_NEAR(back.e, 0.7, 1e-14);
  EXPECT_NEAR(back.Eniu, axis.Eniu, kDegTolerance);
}

TEST(CompleteElements, AnomaliesConvertBothWays) {
  // Hand derivation for e = 0: E = nu. Derived anomalies stay in (-180, 180).
  const struct {
    // In the second row tan(niu / 2) is 1, so E = 2 atan(sqrt(1/3)), which is 60 degrees.
    double e, niu, eniu;
  } cases[] = {
      {0.0, 60.0, 60.0},
      {0.5, 90.0, 2.0 * std::atan(std::sqrt(0.5 / 1.5)) * matem::kDegPerRad},
      {0.01, 270.0, -89.427033},  // about -89.4 degrees (python math), not brought into [0, 360)
  };
  for (const auto& c : cases) {
    const auto fromTrue = CompleteElements({}, 0.0, {7000, c.e, 0, 0, c.niu, 0});
    // The 270 row is held to 1e-5 because its expected value is a literal with six decimals.
    EXPECT_NEAR(fromTrue.Eniu, c.eniu, c.niu == 270.0 ? 1e-5 : kDegTolerance) << c.niu;
    TInputModes eccentric;
    eccentric.trueAnomaly = false;
    const auto fromEccentric = CompleteElements(eccentric, 0.0, {7000, c.e, 0, 0, fromTrue.Eniu, 0});
    // A typed 270 comes back as -90, a whole turn away. The remainder maps that difference of -360
    // to 0, so only the direction is compared.
    EXPECT_NEAR(std::remainder(fromEccentric.niu - c.niu, 360.0), 0.0, kDegTolerance) << c.niu;
  }
}

TEST(CompleteElements, AngleFromTheNodeIsThePlainSumOrDifference) {
  const auto sum = CompleteElements({}, 0.0, {7000, 0.0, 0, 0, 100, 300});
  EXPECT_EQ(sum.u, 400.0);  // 300 + 100, not reduced
  TInputModes latitude;
  latitude.fromPerigee = false;
  // With fromPerigee off, the last slot is read as u instead of w, so w = 105 - 60 = 45.
  const auto diff = CompleteElements(latitude, 0.0, {7000, 0.0, 0, 0, 60, 105});
  EXPECT_EQ(diff.w, 45.0);
  EXPECT_EQ(diff.u, 105.0);
}

TEST(CompleteElements, FaultsOfTheWindow) {
  const struct {
    TInputModes modes;
    TTypedElements typed;
    fault::FaultKind kind;
  } cases[] = {
      {{true, true, true}, {7000, 1.0, 0, 0, 0, 0}, fault::FaultKind::InvalidOperation},    // Ra = 0/0
      {{true, true, true}, {7000, -1.0, 0, 0, 0, 0}, fault::FaultKind::InvalidOperation},   // Rp = 0/0
      {{false, true, true}, {-100, -100, 0, 0, 0, 0}, fault::FaultKind::InvalidOperation},  // Ra / A = 0/0 (Rz = 100)
      {{false, true, true}, {0, -200, 0, 0, 0, 0}, fault::FaultKind::DivisionByZero},       // Ra / A = 100/0
  };
  for (const auto& c : cases) {
    try {
      // The result is dropped because only the throw matters, and a row that raises nothing is
      // recorded without stopping the later rows.
      CompleteElements(c.modes, 100.0, c.typed);
      ADD_FAILURE() << "no fault for e = " << c.typed.size2;
    } catch (const fault::EFloatFault& f) {
      EXPECT_EQ(f.Kind(), c.kind);
    }
  }
}

TEST(CompleteElements, EccentricityBeyondOneIsADomainError) {
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  // The count accumulates across calls, so the test compares it with its value just before this
  // one.
  const unsigned long before = fault::DomainErrorCount();
  // With e = 1.5 the ratio (1 - e) / (1 + e) is -0.2, and its square root is the domain error. It
  // yields a NaN and the call still returns, unlike the float faults above, which throw.
  const auto c = CompleteElements({}, 0.0, {-7000, 1.5, 0, 0, 10, 0});
  EXPECT_EQ(fault::DomainErrorCount(), before + 1);
  EXPECT_STREQ(fault::LastDomainErrorFunction(), "sqrt");
  EXPECT_TRUE(std::isnan(c.Eniu));
  EXPECT_EQ(c.niu, 10.0);  // the typed anomaly is untouched
}

TEST(ElementsForState, UnitsAsTheWindowConvertsThem) {
  conversions::TCompletedElements c;
  c.A = 7000.0;
  c.e = 0.1;
  c.niu = 30.0;
  // Deliberately not the sum of the other angles, which shows that u is converted as given and not
  // rebuilt from them.
  c.u = 50.0;
  const matem::TOrbitElements el = conversions::ElementsForState(c, 51.6, 120.0);
  // Exact equality holds because the expected side repeats the same single multiplication.
  EXPECT_EQ(el.A, 7000.0 * 1000.0);
  EXPECT_EQ(el.i, 51.6 * matem::kRadPerDeg);
  EXPECT_EQ(el.omega, 120.0 * matem::kRadPerDeg);
  EXPECT_EQ(el.niu, 30.0 * matem::kRadPerDeg);
  EXPECT_EQ(el.u, 50.0 * matem::kRadPerDeg);
}

}  // namespace
