// The derived elements of the input modes: apsides from axis and
// eccentricity and back, eccentric from true anomaly and back.

#include "matem/KeplerInputModes.h"
#include "fault/FloatFault.h"
#include "fault/DomainError.h"
#include "tests/support/DomainErrorRecorder.h"
#include "tests/support/FaultOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace {

using matem::ApsidesFromAxis;
using matem::AxisFromApsides;
using matem::EccentricAnomalyDeg;
using matem::TrueAnomalyDeg;

constexpr double kDeg = std::numbers::pi / 180.0;

// Perigee and apogee radii are A (1 - e) and A (1 + e). Tolerance: a few
// roundings of A (1 + e), over 1 - e^2, since the program forms p as
// (1 - e^2) A, which keeps only the digits of e^2 that 1 - e^2 leaves.
TEST(InputModes, ApsidesAndAxisAreInverse) {
  struct Case {
    double A, e;
  };
  const Case cases[] = {{6778.0, 0.001}, {26600.0, 0.74}, {42164.0, 0.0}, {7000.0, 0.999}, {-20000.0, 1.5}};
  for (const auto& [A, e] : cases) {
    SCOPED_TRACE(testing::Message() << "A = " << A << ", e = " << e);
    const auto apsides = ApsidesFromAxis(A, e);
    const double tol = 4e-16 * std::fabs(A) * (1.0 + e) / std::fabs(1.0 - e * e);
    EXPECT_NEAR(apsides.Rp, A * (1.0 - e), tol);
    EXPECT_NEAR(apsides.Ra, A * (1.0 + e), tol);
    const auto shape = AxisFromApsides(apsides.Rp, apsides.Ra);
    EXPECT_NEAR(shape.A, A, tol);
    EXPECT_NEAR(shape.e, e, 1e-15);  // one rounding of Ra / A, which is below 2.5
  }
}

// The eccentric anomaly from cos E = (e + cos niu) / (1 + e cos niu), with
// the sign of sin niu and in (-180, 180): the derived anomaly is not brought
// into [0, 360). Tolerance 1e-10 degree: the 15-digit degree constant is
// 1.7e-14 of itself short of pi/180, and dE/dniu reaches about 3 near the
// half turn at e = 0.74.
TEST(InputModes, EccentricAnomalyFromTrueStaysInTheHalfTurnEitherSide) {
  struct Case {
    double niuDeg, e;
  };
  const Case cases[] = {{270.0, 0.01}, {60.0, 0.1}, {-60.0, 0.1}, {179.0, 0.74}, {181.0, 0.74},
                        {0.0, 0.5},    {90.0, 0.0}, {300.0, 0.3}, {405.0, 0.2}};
  for (const auto& [niuDeg, e] : cases) {
    SCOPED_TRACE(testing::Message() << "niu = " << niuDeg << ", e = " << e);
    const double niu = niuDeg * kDeg;
    const double want = std::copysign(std::acos((e + std::cos(niu)) / (1.0 + e * std::cos(niu))), std::sin(niu)) / kDeg;
    const double got = EccentricAnomalyDeg(niuDeg, e);
    EXPECT_NEAR(got, want, 1e-10);
    EXPECT_GT(got, -180.0);
    EXPECT_LT(got, 180.0);
    EXPECT_NEAR(TrueAnomalyDeg(got, e), std::remainder(niuDeg, 360.0), 1e-10);
  }
  // The case the panel is known by: 270 degrees at e = 0.01 is about -89.4.
  EXPECT_NEAR(EccentricAnomalyDeg(270.0, 0.01), -89.4, 0.05);
}

class InputModeFaults : public test_support::DomainErrorRecorder {};
using test_support::FaultOf;

TEST_F(InputModeFaults, AreRaisedWhereTheDivisionsHaveNoValue) {
  // e = +-1: p = 0 and one radius is 0/0.
  EXPECT_EQ(FaultOf([] { ApsidesFromAxis(7000.0, 1.0); }), fault::FaultKind::InvalidOperation);
  EXPECT_EQ(FaultOf([] { ApsidesFromAxis(7000.0, -1.0); }), fault::FaultKind::InvalidOperation);
  EXPECT_EQ(FaultOf([] { ApsidesFromAxis(0.0, 1.0); }), fault::FaultKind::InvalidOperation);
  // Rp + Ra = 0: A = 0 under Ra.
  EXPECT_EQ(FaultOf([] { AxisFromApsides(0.0, 0.0); }), fault::FaultKind::InvalidOperation);
  EXPECT_EQ(FaultOf([] { AxisFromApsides(-6378.0, 6378.0); }), fault::FaultKind::DivisionByZero);
  // e = -1 under (1 - e) / (1 + e); e = 1 under (1 + e) / (1 - e).
  EXPECT_EQ(FaultOf([] { EccentricAnomalyDeg(30.0, -1.0); }), fault::FaultKind::DivisionByZero);
  EXPECT_EQ(FaultOf([] { TrueAnomalyDeg(30.0, 1.0); }), fault::FaultKind::DivisionByZero);
  EXPECT_TRUE(reported_.empty());
}

// e = 1 in the forward direction is no fault: sqrt(0) makes E = 0 for any
// anomaly but the half turn.
TEST_F(InputModeFaults, ParabolaGivesAZeroEccentricAnomaly) {
  EXPECT_EQ(EccentricAnomalyDeg(120.0, 1.0), 0.0);
  EXPECT_TRUE(reported_.empty());
}

// Beyond +-1 the roots are domain errors: reported once, NaN returned.
TEST_F(InputModeFaults, EccentricityBeyondOneIsADomainError) {
  const double derived[] = {EccentricAnomalyDeg(30.0, 1.5), EccentricAnomalyDeg(30.0, -1.5), TrueAnomalyDeg(30.0, 1.5),
                            TrueAnomalyDeg(30.0, -1.5)};
  for (double x : derived) EXPECT_TRUE(std::isnan(x));
  EXPECT_EQ(reported_, (std::vector<std::string>{"sqrt", "sqrt", "sqrt", "sqrt"}));
}

}  // namespace
