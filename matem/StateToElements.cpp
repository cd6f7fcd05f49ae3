// State vector to osculating elements. The conventions for circular,
// equatorial and line-of-nodes orbits are written in Kepler.h.

#include "matem/Constants.h"
#include "matem/ElementsBlock.h"
#include "matem/Kepler.h"
#include "fault/DomainError.h"
#include "matem/Finite.h"

#include <cmath>

namespace matem {
namespace {

// Brings an angle from (-2pi, 2pi) into [0, 2pi): a negative angle gets one
// turn added. A tiny negative angle whose sum rounds up to a full turn is 0,
// and a negative zero (atan2 gives one) becomes +0, so that the field never
// shows "-0.0000000".
double OneTurn(double angle) {
  if (angle < 0.0) {
    angle += kTwoPi;
    if (angle >= kTwoPi) angle = 0.0;
  }
  return angle + 0.0;
}

// atan2 for finite arguments, from the arc tangent of the smaller ratio,
// which costs half of the library's atan2 here and is as accurate to an ulp
// or two. The quadrants and signed zeros follow atan2: (+0, x < 0) gives pi,
// (-0, x < 0) gives -pi; (0, 0) is left to the library.
double Atan2(double y, double x) {
  const double ay = std::fabs(y), ax = std::fabs(x);
  if (ay <= ax) {
    if (ax == 0.0) return std::atan2(y, x);
    const double a = std::atan(y / x);
    if (x > 0.0) return a;
    return std::signbit(y) ? a - kPi : a + kPi;
  }
  const double a = std::atan(x / y);
  return (y > 0.0 ? 0.5 * kPi : -0.5 * kPi) - a;
}

double Dot(TVector a, TVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr fault::EFaultPlace kOverflowWhere = fault::EFaultPlace::ElementsFromState;

// The routine with every guard: for the states the vector kernel leaves to
// it (ElementsBlock.h), which it raises the fault of or forms the elements
// of with the guarded formulas.
TOrbitElements CheckedStateToElements(TVector r, TVector v) {
  TOrbitElements el;

  // 1-2. Angular momentum c = r x v, the normal of the orbit plane. The
  // angles below are atan2 of pairs of its components, which need no unit
  // normal: atan2 does not depend on the common length.
  const TVector c = CrossProduct(r, v);
  const double cNorm = VectorNorm(c);

  // 3. Inclination: c.z / |c| is its cosine, the length of (c.x, c.y) over
  // |c| its sine.
  el.i = Atan2(std::sqrt(c.x * c.x + c.y * c.y), c.z);

  // 4. Ascending node: c / |c| = (sin i sin omega, -sin i cos omega, cos i).
  // With no node (c along z) it is taken on +x.
  const bool equatorial = (c.x == 0.0 && c.y == 0.0) || el.i == 0.0;
  el.omega = equatorial ? 0.0 : OneTurn(Atan2(c.x, -c.y));

  // 5. Eccentricity, the length of the eccentricity vector.
  const double rNorm = VectorNorm(r);
  RequireInRange(rNorm, kOverflowWhere);
  const double muOverR = fault::Divide(kMu, rNorm, fault::EFaultPlace::ZeroDistanceFromCentre);
  RequireInRange(muOverR, kOverflowWhere);
  const double rv = Dot(r, v);
  const double vSquared = Dot(v, v);
  RequireInRange(vSquared, kOverflowWhere);
  const double energyTerm = vSquared - muOverR;
  const TVector muTimesEccentricity{energyTerm * r.x - rv * v.x, energyTerm * r.y - rv * v.y,
                                    energyTerm * r.z - rv * v.z};
  el.e = VectorNorm(muTimesEccentricity) / kMu;
  RequireInRange(el.e, kOverflowWhere);

  // 6. Semi-latus rectum. Motion along a straight line has p = 0 and is the
  // limit e = 1 exactly, whatever rounding leaves in the vector above.
  el.p = cNorm * cNorm / kMu;
  if (el.p == 0.0) el.e = 1.0;

  // 7. True anomaly: e cos niu = p/|r| - 1, e sin niu = (r.v) |c| / (mu |r|),
  // both times mu |r|. A circular orbit has no perigee: niu is fixed at a
  // quarter turn ahead of or behind the position, by the sign of r.v.
  if (el.e > kCircularEccentricity)
    el.niu = OneTurn(Atan2(rv * cNorm, kMu * (el.p - rNorm)));
  else
    el.niu = OneTurn(rv >= 0.0 ? 0.5 * kPi : -0.5 * kPi);

  // 8. Radii and axis.
  el.Rp = el.p / (1.0 + el.e);
  const double apogeeDenominator = 1.0 - el.e;
  if (apogeeDenominator == 0.0)
    fault::RaiseZeroDivisor(el.p, el.p == 0.0 ? fault::EFaultPlace::CollinearPositionVelocity
                                              : fault::EFaultPlace::EccentricityOneApogeeInfinite);
  el.Ra = el.p / apogeeDenominator;
  RequireInRange(el.Ra, kOverflowWhere);
  el.A = (el.Ra + el.Rp) * 0.5;
  RequireInRange(el.A, kOverflowWhere);

  // 9. Argument of latitude. In the plane, the node direction is
  // (cos omega, sin omega, 0) and the direction a quarter turn ahead of it
  // is c x node / |c|; the position's components along them are, times
  // |c| sin i, y c.x - x c.y and z |c|. Where these products would leave the
  // double range, the same components are formed from unit vectors. On the
  // equator the node is +x, and a quarter turn ahead is +y for prograde
  // motion and -y for retrograde.
  if (equatorial) {
    el.u = OneTurn(Atan2(c.z > 0.0 ? r.y : -r.y, r.x));
  } else {
    double alongNode = r.y * c.x - r.x * c.y;
    double ahead = r.z * cNorm;
    if (!std::isfinite(alongNode) || !std::isfinite(ahead)) [[unlikely]] {
      const TVector rUnit = DivideVector(r, rNorm), cUnit = DivideVector(c, cNorm);
      alongNode = rUnit.y * cUnit.x - rUnit.x * cUnit.y;
      ahead = rUnit.z;
    }
    el.u = OneTurn(Atan2(ahead, alongNode));
  }

  // 10. Argument of perigee.
  el.w = OneTurn(el.u - el.niu);

  // 11. Eccentric anomaly. A hyperbolic orbit has none: the square root is a
  // domain error, and its NaN may not reach the range test.
  const double Eniu = 2.0 * std::atan(fault::DomainSqrt((1.0 - el.e) / (1.0 + el.e)) * std::tan(el.niu * 0.5));
  if (std::isnan(Eniu))
    throw fault::EFloatFault(fault::FaultKind::InvalidOperation, fault::EFaultPlace::EccentricAnomalyUndefined);
  el.Eniu = OneTurn(Eniu);

  return el;
}

}  // namespace

TOrbitElements StateToElements(TVector r, TVector v) {
  const TStateVector state{r, v};
  TOrbitElements el;
  bool clean = false;
  StateToElementsBlock(&state, 1, &el, &clean);
  return clean ? el : CheckedStateToElements(r, v);
}

}  // namespace matem
