// StateToElements: the elements of known orbits, the singular orbits, the
// ranges of the results and the faults.

#include "KnownOrbits.h"
#include "ReferenceOrbit.h"

#include "matem/Constants.h"
#include "matem/Kepler.h"
#include "fault/FloatFault.h"
#include "fault/DomainError.h"
#include "tests/support/DomainErrorRecorder.h"
#include "tests/support/FaultOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace {

using kepler_test::AngleGap;
using kepler_test::kDeg;
using kepler_test::kKnownOrbits;
using kepler_test::ReferenceEccentricAnomaly;
using kepler_test::ReferenceState;
using kepler_test::TClassical;
using matem::StateToElements;
using matem::TOrbitElements;
using matem::TVector;

// Tolerances, from the rounding of the reference state to doubles (about
// 1e-16 of each component) carried through the conversion:
// - e: 1e-15 absolute, the rounding of the eccentricity vector;
// - i: 1e-15 rad absolute, the rounding of the unit normal, at every
//   inclination (an arc cosine would lose 1e-8 rad near 0 and 180 degrees);
// - omega: 1e-15 / sin i rad, the rounding of the normal's equatorial part
//   over its length;
// - u: 1e-14 rad plus the node's tolerance, since u is counted from it;
// - niu, w and Eniu: 1e-14 / e rad more, the direction of the eccentricity
//   vector;
// - A, p, Rp, Ra: 1e-13 relative, a few roundings amplified by 1 / (1 - e).
TEST(StateToElements, GivesTheElementsOfKnownOrbits) {
  for (const auto& [name, k] : kKnownOrbits) {
    SCOPED_TRACE(name);
    const auto s = ReferenceState(k);
    const TOrbitElements el = StateToElements(s.r, s.v);

    const double nodeTol = 1e-15 / std::sin(k.iDeg * kDeg);
    const double uTol = 1e-14 + nodeTol;
    const double perigeeTol = uTol + 1e-14 / k.e;
    const double lengthTol = 1e-13 * k.a / (1.0 - k.e);
    EXPECT_NEAR(el.e, k.e, 1e-15);
    EXPECT_NEAR(el.A, k.a, lengthTol);
    EXPECT_NEAR(el.p, k.a * (1.0 - k.e * k.e), lengthTol);
    EXPECT_NEAR(el.Rp, k.a * (1.0 - k.e), lengthTol);
    EXPECT_NEAR(el.Ra, k.a * (1.0 + k.e), lengthTol);
    EXPECT_NEAR(el.i, k.iDeg * kDeg, 1e-15);
    EXPECT_LE(AngleGap(el.omega, k.nodeDeg * kDeg), nodeTol);
    EXPECT_LE(AngleGap(el.u, (k.perigeeDeg + k.trueDeg) * kDeg), uTol);
    EXPECT_LE(AngleGap(el.niu, k.trueDeg * kDeg), perigeeTol);
    EXPECT_LE(AngleGap(el.w, k.perigeeDeg * kDeg), perigeeTol);
    EXPECT_LE(AngleGap(el.Eniu, ReferenceEccentricAnomaly(k.e, k.trueDeg)), perigeeTol);
  }
}

// Positions exactly on the equatorial plane of an inclined orbit lie on the
// line of nodes: u is exactly 0 where the motion goes north (vz > 0) and
// exactly pi where it goes south, from atan2 of an exact zero. The node is
// where the motion crosses northward, so it follows from the same states.
struct NodeCase {
  const char* name;
  TVector r, v;
  double node;  // rad
  double u;     // rad
  double i;     // rad
};

const NodeCase kNodeCases[] = {
    {"ascending node on +x", {7.0e6, 0, 0}, {0, 5000, 5000}, 0.0, 0.0, 45 * kDeg},
    {"descending node on -x", {-7.0e6, 0, 0}, {0, -5000, -5000}, 0.0, std::numbers::pi, 45 * kDeg},
    {"descending node on +x", {7.0e6, 0, 0}, {0, 5000, -5000}, std::numbers::pi, std::numbers::pi, 45 * kDeg},
    {"ascending node on -x", {-7.0e6, 0, 0}, {0, -5000, 5000}, std::numbers::pi, 0.0, 45 * kDeg},
    {"ascending node on +y, polar", {0, 7.0e6, 0}, {0, 0, 7500}, 90 * kDeg, 0.0, 90 * kDeg},
    {"descending node on -y, polar", {0, -7.0e6, 0}, {0, 0, -7500}, 90 * kDeg, std::numbers::pi, 90 * kDeg},
    {"retrograde, ascending node on +x", {7.0e6, 0, 0}, {0, -5000, 5000}, 0.0, 0.0, 135 * kDeg},
    {"retrograde, descending node on +x",
     {7.0e6, 0, 0},
     {0, -5000, -5000},
     std::numbers::pi,
     std::numbers::pi,
     135 * kDeg},
    {"ascending node in the third quadrant",
     {-5.0e6, -5.0e6, 0},
     {4000, -4000, 5000},
     225 * kDeg,
     0.0,
     std::atan2(std::sqrt(2.0) * 5000, 8000)},
    {"descending node in the fourth quadrant",
     {5.0e6, -5.0e6, 0},
     {4000, 4000, -3000},
     135 * kDeg,
     std::numbers::pi,
     std::atan2(std::sqrt(2.0) * 3000, 8000)},
};

TEST(StateToElements, PutsLineOfNodesPositionsExactlyOnANode) {
  for (const auto& c : kNodeCases) {
    SCOPED_TRACE(c.name);
    const TOrbitElements el = StateToElements(c.r, c.v);
    EXPECT_EQ(el.u, c.u);
    EXPECT_NEAR(el.omega, c.node, 1e-15);  // one rounding of atan2
    EXPECT_NEAR(el.i, c.i, 1e-15);
    EXPECT_FALSE(std::signbit(el.u)) << "no negative zero";
  }
}

// Equatorial orbits (r x v exactly along z) have no node: it is taken on +x,
// and u is the angle from +x in the direction of motion.
struct EquatorialCase {
  const char* name;
  TVector r, v;
  double i, u;  // rad
};

const double kCircularSpeed = std::sqrt(matem::kMu / 7.0e6);

const EquatorialCase kEquatorialCases[] = {
    {"prograde on +x", {7.0e6, 0, 0}, {0, kCircularSpeed, 0}, 0.0, 0.0},
    {"prograde on +y", {0, 7.0e6, 0}, {-kCircularSpeed, 0, 0}, 0.0, 90 * kDeg},
    {"prograde on -x", {-7.0e6, 0, 0}, {0, -kCircularSpeed, 0}, 0.0, 180 * kDeg},
    {"prograde on -y, elliptic", {0, -7.0e6, 0}, {8000, 1000, 0}, 0.0, 270 * kDeg},
    {"retrograde on +x", {7.0e6, 0, 0}, {0, -kCircularSpeed, 0}, std::numbers::pi, 0.0},
    {"retrograde on +y", {0, 7.0e6, 0}, {kCircularSpeed, 0, 0}, std::numbers::pi, 270 * kDeg},
    {"retrograde on -y, elliptic", {0, -7.0e6, 0}, {-8000, 1000, 0}, std::numbers::pi, 90 * kDeg},
    {"prograde at 30 degrees",
     {7.0e6 * std::cos(30 * kDeg), 7.0e6 * std::sin(30 * kDeg), 0},
     {-kCircularSpeed * std::sin(30 * kDeg), kCircularSpeed* std::cos(30 * kDeg), 0},
     0.0,
     30 * kDeg},
};

TEST(StateToElements, MeasuresEquatorialOrbitsFromTheXAxis) {
  for (const auto& c : kEquatorialCases) {
    SCOPED_TRACE(c.name);
    const TOrbitElements el = StateToElements(c.r, c.v);
    EXPECT_EQ(el.i, c.i);
    EXPECT_EQ(el.omega, 0.0);
    EXPECT_LE(AngleGap(el.u, c.u), 1e-15);  // one rounding of the position's angle
    EXPECT_FALSE(std::signbit(el.u)) << "no negative zero";
  }
}

// Circular orbits: niu is pi/2 for r.v >= 0 and 3pi/2 otherwise; w = u - niu
// brought into [0, 2pi); the eccentricity is still given to its own digits.
TEST(StateToElements, FixesTheTrueAnomalyOfCircularOrbits) {
  struct Case {
    const char* name;
    TClassical k;
    double niu;  // rad
  };
  const Case cases[] = {
      {"e = 1e-6, on the way to apogee", {7000.0e3, 1.0e-6, 51.6, 30.0, 45.0, 60.0}, 90 * kDeg},
      {"e = 1e-6, on the way to perigee", {7000.0e3, 1.0e-6, 51.6, 30.0, 45.0, 250.0}, 270 * kDeg},
      {"e = 1e-9, GEO", {42164.0e3, 1.0e-9, 0.1, 80.0, 10.0, 10.0}, 90 * kDeg},
      {"e = 5e-6, retrograde", {7000.0e3, 5.0e-6, 120.0, 300.0, 0.0, 200.0}, 270 * kDeg},
  };
  for (const auto& [name, k, niu] : cases) {
    SCOPED_TRACE(name);
    const auto s = ReferenceState(k);
    const TOrbitElements el = StateToElements(s.r, s.v);
    EXPECT_NEAR(el.niu, niu, 1e-15);  // a quarter or three quarters of a turn, one rounding
    EXPECT_NEAR(el.e, k.e, 1e-15);    // the eccentricity vector's rounding
    const double u = (k.perigeeDeg + k.trueDeg) * kDeg;
    EXPECT_LE(AngleGap(el.u, u), 1e-14);
    EXPECT_LE(AngleGap(el.w, u - el.niu), 1e-14);
    EXPECT_GE(el.w, 0.0);
    EXPECT_LT(el.w, 2 * std::numbers::pi);
  }
}

// For r.v = 0 exactly on a circular orbit the anomaly is the quarter turn,
// exactly as the half-turn constant gives it.
TEST(StateToElements, CircularAnomalyAtRDotVZeroIsAQuarterTurn) {
  const TOrbitElements el = StateToElements({7.0e6, 0, 0}, {0, kCircularSpeed, 0});
  EXPECT_EQ(el.niu, 0.5 * matem::kPi);
  EXPECT_NEAR(el.w, 1.5 * matem::kPi, 1e-15);  // 0 - pi/2 plus one turn, one rounding
  // E of a quarter-turn anomaly on a circle is the same quarter turn.
  EXPECT_NEAR(el.Eniu, 0.5 * matem::kPi, 1e-15);
}

// A seeded sample of elliptic orbits: every angle in its range, A > 0 and
// Ra >= Rp.
TEST(StateToElements, KeepsEveryResultInItsRange) {
  std::mt19937_64 rng(20240611);
  std::uniform_real_distribution<double> axis(6.6e6, 5.0e7), ecc(0.0, 0.95), incl(0.0, 180.0), turn(0.0, 360.0);
  const double twoPi = 2.0 * matem::kPi;
  for (int n = 0; n < 10000; ++n) {
    const TClassical k{axis(rng), ecc(rng), incl(rng), turn(rng), turn(rng), turn(rng)};
    const auto s = ReferenceState(k);
    const TOrbitElements el = StateToElements(s.r, s.v);
    ASSERT_TRUE(el.i >= 0.0 && el.i <= matem::kPi) << n;
    ASSERT_TRUE(el.omega >= 0.0 && el.omega < twoPi) << n;
    for (double angle : {el.niu, el.u, el.w, el.Eniu}) ASSERT_TRUE(angle >= 0.0 && angle < twoPi) << n;
    ASSERT_GT(el.A, 0.0) << n;
    ASSERT_GE(el.Ra, el.Rp) << n;
  }
}

// Faults: which one, and that nothing is returned. The domain error of the
// hyperbolic case is reported before the fault.
class StateToElementsFaults : public test_support::DomainErrorRecorder {
protected:
  static fault::FaultKind FaultOf(TVector r, TVector v) {
    return test_support::FaultOf([&] { StateToElements(r, v); });
  }
};

TEST_F(StateToElementsFaults, AreRaisedForDegenerateStates) {
  // r = mu / 2^21 m along x and v = 2^11 m/s along y: mu / r = 2^21 and
  // v^2 = 2^22 exactly, so (v^2 - mu/r) r = mu and the eccentricity vector is
  // exactly (1, 0, 0), while p = (r v)^2 / mu > 0: a parabola.
  const double parabolicR = matem::kMu / 2097152.0;
  const TVector alongR{7.0e6, 1.0e6, -2.0e6};
  const TVector powerOfTwoTimesR{std::ldexp(alongR.x, -20), std::ldexp(alongR.y, -20), std::ldexp(alongR.z, -20)};
  struct Case {
    const char* name;
    TVector r, v;
    fault::FaultKind kind;
  };
  const Case cases[] = {
      {"all zero", {0, 0, 0}, {0, 0, 0}, fault::FaultKind::DivisionByZero},
      {"zero position, moving", {0, 0, 0}, {0, 7500, 0}, fault::FaultKind::DivisionByZero},
      {"at rest", {7.0e6, 1.0e6, -2.0e6}, {0, 0, 0}, fault::FaultKind::InvalidOperation},
      {"falling straight in along x", {7.0e6, 0, 0}, {-3000, 0, 0}, fault::FaultKind::InvalidOperation},
      {"moving along r (2^-20 r, so r x v is exactly zero)", alongR, powerOfTwoTimesR,
       fault::FaultKind::InvalidOperation},
      {"e exactly 1, parabolic", {parabolicR, 0, 0}, {0, 2048, 0}, fault::FaultKind::DivisionByZero},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FaultOf(c.r, c.v), c.kind);
  }
  EXPECT_TRUE(reported_.empty());
}

TEST_F(StateToElementsFaults, HyperbolicStateReportsTheRootThenFaults) {
  const unsigned long before = fault::DomainErrorCount();
  EXPECT_EQ(FaultOf({7.0e6, 0, 0}, {0, 12000, 0}), fault::FaultKind::InvalidOperation);
  EXPECT_EQ(fault::DomainErrorCount(), before + 1);
  EXPECT_EQ(reported_, std::vector<std::string>{"sqrt"});
}

TEST_F(StateToElementsFaults, OverflowIsRaisedNotReturned) {
  EXPECT_EQ(FaultOf({1.0e300, 0, 0}, {0, 1.0e10, 0}), fault::FaultKind::Overflow);
  EXPECT_EQ(FaultOf({7.0e6, 0, 0}, {0, 1.0e160, 0}), fault::FaultKind::Overflow);
}

}  // namespace
