// Round trips state -> elements -> state through StateToElements and
// ElementsToState.

#include "KnownOrbits.h"
#include "ReferenceOrbit.h"

#include "matem/Constants.h"
#include "matem/Kepler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using kepler_test::Distance;
using kepler_test::kKnownOrbits;
using kepler_test::Norm;
using kepler_test::ReferenceState;
using kepler_test::TClassical;
using matem::ElementsToState;
using matem::StateToElements;
using matem::TStateVector;
using matem::TVector;

// What the users ask of the pair: a millimetre and a micrometre per second.
constexpr double kPositionTol = 1.0e-3;
constexpr double kVelocityTol = 1.0e-6;

TStateVector RoundTrip(TVector r, TVector v) { return ElementsToState(StateToElements(r, v)); }

TEST(RoundTrip, ReturnsKnownOrbitsToAMillimetre) {
  for (const auto& [name, k] : kKnownOrbits) {
    SCOPED_TRACE(name);
    const TStateVector s = ReferenceState(k);
    const TStateVector back = RoundTrip(s.r, s.v);
    EXPECT_LE(Distance(back.r, s.r), kPositionTol);
    EXPECT_LE(Distance(back.v, s.v), kVelocityTol);
  }
}

// The singular geometries, typed as exact states: on the equator, on the
// line of nodes, with the node along an axis. Each must come back, whatever
// convention fixed its node and argument of latitude.
TEST(RoundTrip, ReturnsExactlySingularStates) {
  const double vc = std::sqrt(matem::kMu / 7.0e6);  // circular speed at 7000 km
  struct Case {
    const char* name;
    TVector r, v;
  };
  const Case cases[] = {
      {"equatorial, prograde, elliptic", {0, -7.0e6, 0}, {8000, 1000, 0}},
      {"equatorial, retrograde, elliptic", {0, -7.0e6, 0}, {-8000, 1000, 0}},
      {"equatorial, prograde, in the second quadrant", {-5.0e6, 4.0e6, 0}, {-6000, -5000, 0}},
      {"equatorial, retrograde, in the third quadrant", {-5.0e6, -4.0e6, 0}, {-6000, 5000, 0}},
      {"equatorial, circular", {7.0e6, 0, 0}, {0, vc, 0}},
      {"ascending node on +x", {7.0e6, 0, 0}, {100, 5000, 5000}},
      {"descending node on +x", {7.0e6, 0, 0}, {-100, 5000, -5000}},
      {"ascending node on -x", {-7.0e6, 0, 0}, {0, -5000, 5000}},
      {"descending node on -y, polar", {0, -7.0e6, 0}, {0, 0, -8000}},
      {"line of nodes in the third quadrant", {-5.0e6, -5.0e6, 0}, {4000, -4000, 5000}},
      {"line of nodes in the fourth quadrant, retrograde", {5.0e6, -5.0e6, 0}, {-4000, -4000, -3000}},
      {"over the north pole", {0, 0, 7.0e6}, {7500, 0, 0}},
      {"over the south pole", {0, 0, -7.0e6}, {0, 7500, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TStateVector back = RoundTrip(c.r, c.v);
    EXPECT_LE(Distance(back.r, c.r), kPositionTol);
    EXPECT_LE(Distance(back.v, c.v), kVelocityTol);
  }
}

// Circular orbits (e <= 1e-5) have the true anomaly fixed at 90 or 270
// degrees, so the radius comes back as p / (1 + e cos 90) = p instead of
// p / (1 + e cos niu): the position moves by up to about a e (within 2 a e
// allowing for the rounding of the quarter turn) and the velocity by up to
// 2 e times the speed. Exactly circular ones (e = 0) come back to the usual
// millimetre.
TEST(RoundTrip, MovesCircularOrbitsByAtMostTwiceAE) {
  const TClassical cases[] = {
      {7000.0e3, 1.0e-5, 51.6, 30.0, 45.0, 0.0},     // at perigee: the largest radius error
      {7000.0e3, 1.0e-5, 51.6, 30.0, 45.0, 180.0},   // at apogee
      {7000.0e3, 9.0e-6, 98.0, 200.0, 300.0, 90.0},  // at the fixed anomaly itself
      {42164.0e3, 3.0e-6, 0.02, 75.0, 10.0, 300.0},  // near-equatorial GEO
      {26560.0e3, 1.0e-7, 55.0, 120.0, 0.0, 45.0},
      {7000.0e3, 0.0, 0.0, 0.0, 0.0, 123.0},  // exactly circular and equatorial
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "a = " << k.a << ", e = " << k.e << ", niu = " << k.trueDeg);
    const TStateVector s = ReferenceState(k);
    const TStateVector back = RoundTrip(s.r, s.v);
    EXPECT_LE(Distance(back.r, s.r), 2.0 * k.a * k.e + kPositionTol);
    EXPECT_LE(Distance(back.v, s.v), 2.0 * k.e * Norm(s.v) + kVelocityTol);
  }
}

// A seeded sample across LEO to beyond GEO, e up to 0.9, every orientation.
TEST(RoundTrip, ReturnsASeededSampleToAMillimetre) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> axis(6.6e6, 1.0e8), ecc(2.0e-5, 0.9), incl(0.0, 180.0), turn(0.0, 360.0);
  double worstR = 0.0, worstV = 0.0;
  for (int n = 0; n < 10000; ++n) {
    const TClassical k{axis(rng), ecc(rng), incl(rng), turn(rng), turn(rng), turn(rng)};
    const TStateVector s = ReferenceState(k);
    const TStateVector back = RoundTrip(s.r, s.v);
    worstR = std::fmax(worstR, Distance(back.r, s.r));
    worstV = std::fmax(worstV, Distance(back.v, s.v));
  }
  EXPECT_LE(worstR, kPositionTol);
  EXPECT_LE(worstV, kVelocityTol);
}

}  // namespace
