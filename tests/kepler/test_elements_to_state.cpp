// ElementsToState: known orbits against an independent construction, the
// elements it must ignore, hyperbolic elements and the faults.

#include "KnownOrbits.h"
#include "ReferenceOrbit.h"

#include "matem/Constants.h"
#include "matem/Kepler.h"
#include "fault/FloatFault.h"
#include "fault/DomainError.h"
#include "tests/support/DomainErrorRecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

using kepler_test::Distance;
using kepler_test::kDeg;
using kepler_test::kKnownOrbits;
using kepler_test::Norm;
using kepler_test::ReferenceState;
using matem::ElementsToState;
using matem::TOrbitElements;
using matem::TStateVector;
using matem::TVector;

TOrbitElements Elements(double A, double e, double iDeg, double nodeDeg, double niuDeg, double uDeg) {
  TOrbitElements el;
  el.A = A;
  el.e = e;
  el.i = iDeg * kDeg;
  el.omega = nodeDeg * kDeg;
  el.niu = niuDeg * kDeg;
  el.u = uDeg * kDeg;
  return el;
}

// Against the perifocal construction, which counts from perigee instead of
// from the node. Tolerance 1e-14 of the radius and of the speed: a few
// roundings of the trigonometric products.
TEST(ElementsToState, MatchesTheTextbookConstruction) {
  for (const auto& [name, k] : kKnownOrbits) {
    SCOPED_TRACE(name);
    const TStateVector want = ReferenceState(k);
    const TStateVector got =
        ElementsToState(Elements(k.a, k.e, k.iDeg, k.nodeDeg, k.trueDeg, k.perigeeDeg + k.trueDeg));
    EXPECT_LE(Distance(got.r, want.r), 1e-14 * Norm(want.r));
    EXPECT_LE(Distance(got.v, want.v), 1e-14 * Norm(want.v));
  }
}

// Orbits near the top of the double range that still fit: no fault, and
// the digits of the plain formulas. Hand derivation for i = node = u = 0:
// the position is (rho, 0, 0) with rho = p / (1 + e cos niu), the velocity
// (k e sin niu, k (1 + e cos niu), 0) with k = sqrt(mu / p).
TEST(ElementsToState, OrbitsNearTheTopOfTheRangeStillConvert) {
  for (const auto& [A, e] : {std::pair{5.0e307, 0.0}, std::pair{1.0e307, 0.5}, std::pair{-1.0e300, 3.0}}) {
    SCOPED_TRACE(A);
    const TOrbitElements el = Elements(A, e, 0.0, 0.0, 60.0, 0.0);
    const double p = (1.0 - e * e) * A;
    const double rho = p / (1.0 + e * std::cos(el.niu));
    const double k = std::sqrt(matem::kMu / p);
    const TStateVector got = ElementsToState(el);
    EXPECT_EQ(got.r.x, rho);
    EXPECT_EQ(got.r.y, 0.0);
    EXPECT_EQ(got.v.x, k * e * std::sin(el.niu));
    EXPECT_EQ(got.v.y, k * (1.0 + e * std::cos(el.niu)));
  }
}

// p, Rp, Ra, w and Eniu are not inputs: garbage in them changes nothing.
TEST(ElementsToState, ReadsOnlyAxisEccentricityInclinationNodeAnomalyAndLatitude) {
  TOrbitElements clean = Elements(26600.0e3, 0.74, 63.4, 200.0, 350.0, 260.0);
  TOrbitElements noisy = clean;
  noisy.p = -1.0e9;
  noisy.Rp = 3.0;
  noisy.Ra = std::numeric_limits<double>::quiet_NaN();
  noisy.w = 1.0;
  noisy.Eniu = 2.0;
  const TStateVector a = ElementsToState(clean), b = ElementsToState(noisy);
  EXPECT_EQ(a.r.x, b.r.x);
  EXPECT_EQ(a.r.y, b.r.y);
  EXPECT_EQ(a.r.z, b.r.z);
  EXPECT_EQ(a.v.x, b.v.x);
  EXPECT_EQ(a.v.y, b.v.y);
  EXPECT_EQ(a.v.z, b.v.z);
}

// A hyperbola typed with A < 0 and e > 1 has p > 0 and gives its state:
// checked against the two-body identities |r| = p / (1 + e cos niu),
// |r x v| = sqrt(mu p) and v^2 = mu (2 / |r| - 1 / A), to 1e-14 relative.
TEST(ElementsToState, GivesTheStateOfAHyperbolaWithNegativeAxis) {
  const TOrbitElements el = Elements(-2.0e7, 1.5, 30.0, 40.0, 30.0, 75.0);
  const TStateVector s = ElementsToState(el);
  const double p = (1.0 - el.e * el.e) * el.A;
  const double r = Norm(s.r);
  EXPECT_NEAR(r, p / (1.0 + el.e * std::cos(el.niu)), 1e-14 * r);
  const TVector c{s.r.y * s.v.z - s.r.z * s.v.y, s.r.z * s.v.x - s.r.x * s.v.z, s.r.x * s.v.y - s.r.y * s.v.x};
  EXPECT_NEAR(Norm(c), std::sqrt(matem::kMu * p), 1e-14 * Norm(c));
  const double v2 = s.v.x * s.v.x + s.v.y * s.v.y + s.v.z * s.v.z;
  EXPECT_NEAR(v2, matem::kMu * (2.0 / r - 1.0 / el.A), 1e-14 * v2);
}

class ElementsToStateFaults : public test_support::DomainErrorRecorder {};

// A hyperbolic anomaly exactly on an asymptote: e = 2 - k 2^-20 and the
// anomaly whose cosine is -1/e, the first pair on which 1 + e cos niu is
// exactly 0 in double arithmetic.
TOrbitElements AnomalyOnAnAsymptote() {
  for (int k = 0; k < 100000; ++k) {
    const double e = 2.0 - std::ldexp(k, -20);
    const double niu = std::acos(-1.0 / e);
    if (1.0 + e * std::cos(niu) == 0.0) {
      TOrbitElements el;
      el.A = -2.0e7;
      el.e = e;
      el.i = 0.3;
      el.omega = 0.2;
      el.niu = niu;
      el.u = niu + 0.1;
      return el;
    }
  }
  ADD_FAILURE() << "no anomaly lies exactly on an asymptote in the search";
  return {};
}

TEST_F(ElementsToStateFaults, AreRaisedWhereTheFormulasHaveNoValue) {
  TOrbitElements parabolaAtPerigeeOpposite = Elements(7.0e6, 1.0, 10.0, 0.0, 0.0, 0.0);
  parabolaAtPerigeeOpposite.niu = matem::kPi;  // cos(pi) = -1 exactly
  struct Case {
    const char* name;
    TOrbitElements el;
    fault::FaultKind kind;
  };
  const Case cases[] = {
      {"all zero, as on a fresh window (mu / p)", TOrbitElements{}, fault::FaultKind::DivisionByZero},
      {"e = 1 (p = 0, mu / p)", Elements(7.0e6, 1.0, 10.0, 20.0, 30.0, 40.0), fault::FaultKind::DivisionByZero},
      {"e = -1 (p = 0, mu / p)", Elements(7.0e6, -1.0, 10.0, 20.0, 30.0, 40.0), fault::FaultKind::DivisionByZero},
      {"e = 1 and niu = pi: the radius is 0/0", parabolaAtPerigeeOpposite, fault::FaultKind::InvalidOperation},
      {"hyperbolic anomaly on an asymptote", AnomalyOnAnAsymptote(), fault::FaultKind::DivisionByZero},
      {"p beyond the double range", Elements(1.0e300, 1.0e200, 10.0, 0.0, 0.0, 0.0), fault::FaultKind::Overflow},
      {"p so small that mu / p leaves the double range", Elements(1.0e-310, 0.0, 10.0, 20.0, 30.0, 40.0),
       fault::FaultKind::Overflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      ElementsToState(c.el);
      ADD_FAILURE() << "no fault raised";
    } catch (const fault::EFloatFault& fault) {
      EXPECT_EQ(fault.Kind(), c.kind);
    }
  }
  EXPECT_TRUE(reported_.empty());
}

// p < 0 (A > 0 with e > 1): the radius is still formed, the speed's root is a
// domain error and the velocity is NaN. With A = 7000 km, e = 2, niu = u = 0
// and node and inclination 0: p = -3 A and rho = p / 3 = -A, hand worked.
TEST_F(ElementsToStateFaults, NegativeParameterGivesPositionAndNaNVelocity) {
  const unsigned long before = fault::DomainErrorCount();
  const TStateVector s = ElementsToState(Elements(7.0e6, 2.0, 0.0, 0.0, 0.0, 0.0));
  EXPECT_EQ(fault::DomainErrorCount(), before + 1);
  EXPECT_EQ(reported_, std::vector<std::string>{"sqrt"});
  EXPECT_EQ(s.r.x, -7.0e6);
  EXPECT_EQ(s.r.y, 0.0);
  EXPECT_EQ(s.r.z, 0.0);
  EXPECT_TRUE(std::isnan(s.v.x) && std::isnan(s.v.y) && std::isnan(s.v.z));
}

// The NaN of a domain error reported earlier (a true anomaly derived with
// e > 1) passes through to every component, without a fault of its own.
TEST_F(ElementsToStateFaults, NaNAnomalyPassesThrough) {
  TOrbitElements el = Elements(-2.0e7, 1.5, 30.0, 40.0, 0.0, 75.0);
  el.niu = std::numeric_limits<double>::quiet_NaN();
  el.u = std::numeric_limits<double>::quiet_NaN();
  const TStateVector s = ElementsToState(el);
  for (double x : {s.r.x, s.r.y, s.r.z, s.v.x, s.v.y, s.v.z}) EXPECT_TRUE(std::isnan(x));
  EXPECT_TRUE(reported_.empty());
}

}  // namespace
