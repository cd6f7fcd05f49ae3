// Absolute frame <-> Greenwich rotating frame: round trips, the X axis, a
// point at rest on the Earth, one sidereal day, and the Greenwich velocity as
// the rate of change of the Greenwich position.

#include "CaseTable.h"
#include "frames/Greenwich.h"
#include "matem/Sidereal.h"

#include <gtest/gtest.h>

namespace {

using namespace frame_cases;
using frames::AbsoluteToGreenwich;
using frames::GreenwichToAbsolute;
using matem::kEarthRotationRate;
using matem::TSiderealAngle;

// The rate at which the sidereal angle turns with the time of day, rad/s. It
// and the Earth rotation rate are separate constants of the model.
constexpr double kSiderealAngleRate = matem::kSiderealPerSolar / matem::kSecondsPerDay * 2.0 * matem::kPi;

TCalendarTime Later(TCalendarTime date, double seconds) {
  date.second += seconds;
  return date;
}

class GreenwichFrame : public testing::TestWithParam<TCase> {};

TEST_P(GreenwichFrame, EachDirectionUndoesTheOther) {
  const TCase& c = GetParam();
  const TSiderealAngle angle = matem::SiderealAngle(c.date.date);
  const TStateVector& s = c.state.state;
  // Tolerance: rounding of two rotations; the velocity carries w x r, which
  // at GEO is as large as the velocity itself.
  const double rTol = kRotationRounding * Norm(s.r);
  const double vTol = kRotationRounding * (Norm(s.v) + RotationSpeed(s.r));

  const TStateVector viaGreenwich = GreenwichToAbsolute(angle, AbsoluteToGreenwich(angle, s));
  EXPECT_LE(Distance(viaGreenwich.r, s.r), rTol) << viaGreenwich.r;
  EXPECT_LE(Distance(viaGreenwich.v, s.v), vTol) << viaGreenwich.v;

  const TStateVector viaAbsolute = AbsoluteToGreenwich(angle, GreenwichToAbsolute(angle, s));
  EXPECT_LE(Distance(viaAbsolute.r, s.r), rTol) << viaAbsolute.r;
  EXPECT_LE(Distance(viaAbsolute.v, s.v), vTol) << viaAbsolute.v;

  // The frames share their Z axis, and w x r has no Z component.
  const TStateVector g = AbsoluteToGreenwich(angle, s);
  EXPECT_EQ(g.r.z, s.r.z);
  EXPECT_EQ(g.v.z, s.v.z);
  EXPECT_NEAR(std::hypot(g.r.x, g.r.y), std::hypot(s.r.x, s.r.y), rTol);
}

TEST_P(GreenwichFrame, PointOnTheXAxis) {
  // Hand derivation: r = (x, 0, 0), v = 0 give rG = (x cos S, -x sin S, 0)
  // and, with v - w x r = (0, -w x, 0), vG = (-w x sin S, -w x cos S, 0).
  const TCase& c = GetParam();
  const TSiderealAngle angle = matem::SiderealAngle(c.date.date);
  const double x = Norm(c.state.state.r);
  const TStateVector g = AbsoluteToGreenwich(angle, {{x, 0.0, 0.0}, {}});
  const double w = kEarthRotationRate;
  // Tolerance: one rounding of each product, of the size of x.
  const double rTol = 1e-15 * x, vTol = 1e-15 * w * x;
  EXPECT_NEAR(g.r.x, x * std::cos(angle.S), rTol);
  EXPECT_NEAR(g.r.y, -x * std::sin(angle.S), rTol);
  EXPECT_EQ(g.r.z, 0.0);
  EXPECT_NEAR(g.v.x, -w * x * std::sin(angle.S), vTol);
  EXPECT_NEAR(g.v.y, -w * x * std::cos(angle.S), vTol);
  EXPECT_EQ(g.v.z, 0.0);
}

TEST_P(GreenwichFrame, PointAtRestOnTheEarthMovesWithIt) {
  // A Greenwich velocity of zero is the absolute velocity w x r = (-w y, w x, 0).
  const TCase& c = GetParam();
  const TSiderealAngle angle = matem::SiderealAngle(c.date.date);
  const TStateVector a = GreenwichToAbsolute(angle, {c.state.state.r, {}});
  const double w = kEarthRotationRate;
  // Tolerance: one rounding of each product.
  const double vTol = 1e-15 * RotationSpeed(a.r);
  EXPECT_NEAR(a.v.x, -w * a.r.y, vTol);
  EXPECT_NEAR(a.v.y, w * a.r.x, vTol);
  EXPECT_EQ(a.v.z, 0.0);
  EXPECT_NEAR(Norm(a.r), Norm(c.state.state.r), kRotationRounding * Norm(a.r));
}

TEST_P(GreenwichFrame, OneSiderealDayTurnsTheAngleByOneTurn) {
  const TCase& c = GetParam();
  const TStateVector& s = c.state.state;
  const TSiderealAngle angle = matem::SiderealAngle(c.date.date);
  const TSiderealAngle nextDay = matem::SiderealAngle(Later(c.date.date, 86400.0 / matem::kSiderealPerSolar));
  // Tolerance: S reaches 1e3 rad in 2150, where one unit in the last place
  // is 1.1e-13 rad; the sum S0 + F rounds a few times.
  constexpr double kAngleTol = 1e-12;
  EXPECT_NEAR(nextDay.S - angle.S, 2.0 * matem::kPi, kAngleTol);
  EXPECT_EQ(nextDay.S0, angle.S0);

  const TStateVector g = AbsoluteToGreenwich(angle, s);
  const TStateVector gNext = AbsoluteToGreenwich(nextDay, s);
  // Tolerance: the angle's rounding carried to the length of r and of the
  // relative velocity, plus the rounding of the rotation.
  EXPECT_LE(Distance(g.r, gNext.r), (kAngleTol + kRotationRounding) * Norm(s.r));
  EXPECT_LE(Distance(g.v, gNext.v), (kAngleTol + kRotationRounding) * (Norm(s.v) + RotationSpeed(s.r)));
}

TEST_P(GreenwichFrame, VelocityIsTheRateOfChangeOfPosition) {
  // A body moving uniformly in the absolute frame, r(t) = r + v t, seen from
  // the rotating Earth: the Greenwich velocity must be the derivative of the
  // Greenwich position (central difference over +-1 s of time of day).
  // A wrong sign or a missing w x r term is off by kilometres per second.
  const TCase& c = GetParam();
  const TStateVector& s = c.state.state;
  constexpr double h = 1.0;
  const auto greenwichAt = [&](double t) {
    const TVector r{s.r.x + s.v.x * t, s.r.y + s.v.y * t, s.r.z + s.v.z * t};
    return AbsoluteToGreenwich(matem::SiderealAngle(Later(c.date.date, t)), {r, s.v}).r;
  };
  const TVector ahead = greenwichAt(h), behind = greenwichAt(-h);
  const TVector rate{(ahead.x - behind.x) / (2 * h), (ahead.y - behind.y) / (2 * h), (ahead.z - behind.z) / (2 * h)};
  const TVector vG = AbsoluteToGreenwich(matem::SiderealAngle(c.date.date), s).v;
  // Tolerance: the Earth turns the axes at k 2 pi / 86400 = 7.2921168e-5
  // rad/s while w x r uses w = 7.29212e-5 rad/s, which explains
  // |w - k 2pi/86400| |r_xy| (1.4 mm/s at GEO); 1e-4 m/s more covers the
  // difference's truncation (about 2e-5 m/s for h = 1 s) and rounding.
  const double tol = std::fabs(kEarthRotationRate - kSiderealAngleRate) * std::hypot(s.r.x, s.r.y) + 1e-4;
  EXPECT_LE(Distance(rate, vG), tol) << rate << " vs " << vG;
}

INSTANTIATE_TEST_SUITE_P(DatesAndOrbits, GreenwichFrame, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
