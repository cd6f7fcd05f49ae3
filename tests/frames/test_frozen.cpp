// Absolute frame <-> Greenwich frozen frame: round trips, one rotation by
// S - w T, T = 0 against the Greenwich frame, a full turn of the frozen axes,
// and the frozen velocity as an inertial one.

#include "CaseTable.h"
#include "frames/Frozen.h"
#include "frames/Greenwich.h"
#include "matem/Sidereal.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using namespace frame_cases;
using frames::AbsoluteToFrozen;
using frames::FrozenToAbsolute;
using matem::kEarthRotationRate;
using matem::TSiderealAngle;

// Times since freezing, s: none, a few minutes, a frame frozen later than the
// typed moment, a fraction of a second, several days.
constexpr std::array<double, 5> kSinceFreezing{0.0, 300.0, -5400.0, 0.125, 777777.0};

class FrozenFrame : public testing::TestWithParam<TCase> {};

TEST_P(FrozenFrame, EachDirectionUndoesTheOther) {
  const TCase& c = GetParam();
  const TSiderealAngle angle = matem::SiderealAngle(c.date.date);
  const TStateVector& s = c.state.state;
  // Tolerance: rounding of four rotations and the velocity terms, w x r being
  // as large as the velocity at GEO.
  const double rTol = 2 * kRotationRounding * Norm(s.r);
  const double vTol = 2 * kRotationRounding * (Norm(s.v) + RotationSpeed(s.r));
  for (double t : kSinceFreezing) {
    SCOPED_TRACE(t);
    const TStateVector viaFrozen = FrozenToAbsolute(angle, t, AbsoluteToFrozen(angle, t, s));
    EXPECT_LE(Distance(viaFrozen.r, s.r), rTol) << viaFrozen.r;
    EXPECT_LE(Distance(viaFrozen.v, s.v), vTol) << viaFrozen.v;
    const TStateVector viaAbsolute = AbsoluteToFrozen(angle, t, FrozenToAbsolute(angle, t, s));
    EXPECT_LE(Distance(viaAbsolute.r, s.r), rTol) << viaAbsolute.r;
    EXPECT_LE(Distance(viaAbsolute.v, s.v), vTol) << viaAbsolute.v;
  }
}

TEST_P(FrozenFrame, IsOneRotationBySiderealAngleLessTheFrozenAngle) {
  // Identity: the two w x r terms cancel, so position and velocity are both
  // turned about Z by S - w T; lengths and Z components are kept.
  const TCase& c = GetParam();
  const TSiderealAngle angle = matem::SiderealAngle(c.date.date);
  const TStateVector& s = c.state.state;
  for (double t : kSinceFreezing) {
    SCOPED_TRACE(t);
    const TStateVector f = AbsoluteToFrozen(angle, t, s);
    const double turn = angle.S - kEarthRotationRate * t;
    // Tolerance: the rotations' rounding and that of the angles themselves,
    // and for the velocity the rounding of the cancelled w x r terms.
    const double tol = 2 * kRotationRounding + AngleRounding(angle.S) + AngleRounding(kEarthRotationRate * t);
    EXPECT_LE(Distance(f.r, TurnAxes(s.r, turn)), tol * Norm(s.r)) << f.r;
    EXPECT_LE(Distance(f.v, TurnAxes(s.v, turn)), tol * (Norm(s.v) + RotationSpeed(s.r))) << f.v;
    EXPECT_EQ(f.r.z, s.r.z);
    EXPECT_EQ(f.v.z, s.v.z);
  }
}

TEST_P(FrozenFrame, PointOnTheXAxis) {
  // Hand derivation: (x, 0, 0) goes to (x cos(S - wT), -x sin(S - wT), 0).
  const TCase& c = GetParam();
  const TSiderealAngle angle = matem::SiderealAngle(c.date.date);
  const double x = Norm(c.state.state.r);
  for (double t : kSinceFreezing) {
    SCOPED_TRACE(t);
    const TStateVector f = AbsoluteToFrozen(angle, t, {{x, 0.0, 0.0}, {}});
    const double turn = angle.S - kEarthRotationRate * t;
    // Tolerance: two rotations instead of one, and the rounding of the angles.
    const double tol = (2 * kRotationRounding + AngleRounding(angle.S) + AngleRounding(kEarthRotationRate * t)) * x;
    EXPECT_NEAR(f.r.x, x * std::cos(turn), tol);
    EXPECT_NEAR(f.r.y, -x * std::sin(turn), tol);
    EXPECT_EQ(f.r.z, 0.0);
    // At rest in the absolute frame, so at rest in the frozen frame too.
    EXPECT_LE(Norm(f.v), 2 * kRotationRounding * RotationSpeed({x, 0.0, 0.0}));
  }
}

TEST_P(FrozenFrame, AtTheMomentOfFreezingMatchesTheGreenwichFrame) {
  // T = 0: frozen position = Greenwich position; frozen velocity = Greenwich
  // velocity + w x rG.
  const TCase& c = GetParam();
  const TSiderealAngle angle = matem::SiderealAngle(c.date.date);
  const TStateVector& s = c.state.state;
  const TStateVector f = AbsoluteToFrozen(angle, 0.0, s);
  const TStateVector g = frames::AbsoluteToGreenwich(angle, s);
  const double w = kEarthRotationRate;
  const TVector inertial{g.v.x - w * g.r.y, g.v.y + w * g.r.x, g.v.z};
  // Tolerance: RotationZ(0) is the identity and its cofactor inverse exact,
  // so only the rounding of the sums remains.
  EXPECT_LE(Distance(f.r, g.r), 1e-15 * Norm(s.r)) << f.r << " vs " << g.r;
  EXPECT_LE(Distance(f.v, inertial), 1e-15 * (Norm(s.v) + RotationSpeed(s.r))) << f.v << " vs " << inertial;
  // The frozen velocity is inertial: as long as the absolute one.
  EXPECT_NEAR(Norm(f.v), Norm(s.v), kRotationRounding * (Norm(s.v) + RotationSpeed(s.r)));
}

TEST_P(FrozenFrame, AFullTurnOfTheFrozenAxesChangesNothing) {
  const TCase& c = GetParam();
  const TSiderealAngle angle = matem::SiderealAngle(c.date.date);
  const TStateVector& s = c.state.state;
  const double turn = 2.0 * matem::kPi / kEarthRotationRate;  // s, a little under one day
  for (double t : kSinceFreezing) {
    SCOPED_TRACE(t);
    const TStateVector f = AbsoluteToFrozen(angle, t, s);
    const TStateVector fTurned = AbsoluteToFrozen(angle, t + turn, s);
    // Tolerance: w (t + turn) rounds to about 1e-15 of its size (under 70
    // rad), plus the rotations' rounding.
    const double tol = 1e-13 + 2 * kRotationRounding;
    EXPECT_LE(Distance(f.r, fTurned.r), tol * Norm(s.r));
    EXPECT_LE(Distance(f.v, fTurned.v), tol * (Norm(s.v) + RotationSpeed(s.r)));
    // Back again, from the turned frozen frame.
    const TStateVector back = FrozenToAbsolute(angle, t + turn, f);
    EXPECT_LE(Distance(back.r, s.r), tol * Norm(s.r));
    EXPECT_LE(Distance(back.v, s.v), tol * (Norm(s.v) + RotationSpeed(s.r)));
  }
}

TEST_P(FrozenFrame, VelocityIsTheRateOfChangeOfPosition) {
  // One frozen frame watched for +-1 s: the date panel and T advance
  // together. A body moving uniformly in the absolute frame must move
  // uniformly in the frozen frame, with the frozen velocity.
  const TCase& c = GetParam();
  const TStateVector& s = c.state.state;
  constexpr double h = 1.0;
  constexpr double t0 = 3600.0;
  const auto frozenAt = [&](double dt) {
    TCalendarTime date = c.date.date;
    date.second += dt;
    const TVector r{s.r.x + s.v.x * dt, s.r.y + s.v.y * dt, s.r.z + s.v.z * dt};
    return AbsoluteToFrozen(matem::SiderealAngle(date), t0 + dt, {r, s.v}).r;
  };
  const TVector ahead = frozenAt(h), behind = frozenAt(-h);
  const TVector rate{(ahead.x - behind.x) / (2 * h), (ahead.y - behind.y) / (2 * h), (ahead.z - behind.z) / (2 * h)};
  const TVector vI = AbsoluteToFrozen(matem::SiderealAngle(c.date.date), t0, s).v;
  // Tolerance: the frozen axes still turn at k 2pi/86400 - w = -3.2e-11
  // rad/s, which explains that rate times |r_xy|; 1e-5 m/s covers rounding.
  const double axesRate = matem::kSiderealPerSolar / matem::kSecondsPerDay * 2.0 * matem::kPi - kEarthRotationRate;
  const double tol = std::fabs(axesRate) * std::hypot(s.r.x, s.r.y) + 1e-5;
  EXPECT_LE(Distance(rate, vI), tol) << rate << " vs " << vI;
}

INSTANTIATE_TEST_SUITE_P(DatesAndOrbits, FrozenFrame, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
