// State vector to osculating elements. The conventions for circular,
// equatorial and line-of-nodes orbits are written in Kepler.h.

#include "matem/Constants.h"
#include "matem/Kepler.h"
#include "platform/FloatFault.h"
#include "platform/MathDomain.h"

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

// Every input of the checked expression is finite, so a value that is not
// can only come from a result beyond the double range.
void RequireInRange(double x, const char* where) {
  if (!std::isfinite(x)) throw EFloatFault(FaultKind::Overflow, where);
}

double Dot(TVector a, TVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

constexpr const char* kOverflowWhere = "элементы орбиты по вектору состояния";

}  // namespace

TOrbitElements StateToElements(TVector r, TVector v) {
  TOrbitElements el;

  // 1-2. Angular momentum and the unit normal of the orbit plane.
  const TVector c = CrossProduct(r, v);
  const double cNorm = VectorNorm(c);
  RequireInRange(cNorm, kOverflowWhere);
  const bool rectilinear = c.x == 0.0 && c.y == 0.0 && c.z == 0.0;
  const TVector n = rectilinear ? TVector{} : DivideVector(c, cNorm);

  // 3. Inclination: n.z is its cosine, the length of (n.x, n.y) its sine.
  const double sinI = std::sqrt(n.x * n.x + n.y * n.y);
  el.i = std::atan2(sinI, n.z);

  // 4. Ascending node: n = (sin i sin omega, -sin i cos omega, cos i). With
  // no node (r x v along z) it is taken on +x.
  const bool equatorial = (n.x == 0.0 && n.y == 0.0) || el.i == 0.0;
  el.omega = equatorial ? 0.0 : OneTurn(std::atan2(n.x, -n.y));

  // 5. Eccentricity, the length of the eccentricity vector.
  const double rNorm = VectorNorm(r);
  const double vNorm = VectorNorm(v);
  RequireInRange(rNorm, kOverflowWhere);
  RequireInRange(vNorm, kOverflowWhere);
  const double muOverR = Divide(kMu, rNorm, "расстояние от центра Земли равно нулю");
  RequireInRange(muOverR, kOverflowWhere);
  const double rv = Dot(r, v);
  const double energyTerm = Dot(v, v) - muOverR;
  const TVector muTimesEccentricity{energyTerm * r.x - rv * v.x, energyTerm * r.y - rv * v.y,
                                    energyTerm * r.z - rv * v.z};
  el.e = VectorNorm(muTimesEccentricity) / kMu;
  RequireInRange(el.e, kOverflowWhere);

  // 6. Semi-latus rectum. Motion along a straight line has p = 0 and is the
  // limit e = 1 exactly, whatever rounding leaves in the vector above.
  el.p = cNorm * cNorm / kMu;
  if (el.p == 0.0) el.e = 1.0;

  // 7. True anomaly: e cos niu = p/|r| - 1, e sin niu = (r.v) |c| / (mu |r|),
  // both times |r|. A circular orbit has no perigee: niu is fixed at a
  // quarter turn ahead of or behind the position, by the sign of r.v.
  if (el.e > kCircularEccentricity)
    el.niu = OneTurn(std::atan2(rv * cNorm / kMu, el.p - rNorm));
  else
    el.niu = OneTurn(rv >= 0.0 ? 0.5 * kPi : -0.5 * kPi);

  // 8. Radii and axis.
  el.Rp = el.p / (1.0 + el.e);
  const double apogeeDenominator = 1.0 - el.e;
  if (apogeeDenominator == 0.0)
    RaiseZeroDivisor(el.p, el.p == 0.0 ? "векторы положения и скорости коллинеарны (r × v = 0)"
                                       : "эксцентриситет равен 1: радиус апогея бесконечен");
  el.Ra = el.p / apogeeDenominator;
  RequireInRange(el.Ra, kOverflowWhere);
  el.A = (el.Ra + el.Rp) * 0.5;
  RequireInRange(el.A, kOverflowWhere);

  // 9. Argument of latitude. In the plane, the node direction is
  // (cos omega, sin omega, 0) and the direction a quarter turn ahead of it
  // is n x node; the position's components along them are, times sin i,
  // y n.x - x n.y and z. On the equator the node is +x, and a quarter turn
  // ahead is +y for prograde motion and -y for retrograde.
  if (equatorial)
    el.u = OneTurn(std::atan2(n.z > 0.0 ? r.y : -r.y, r.x));
  else
    el.u = OneTurn(std::atan2(r.z, r.y * n.x - r.x * n.y));

  // 10. Argument of perigee.
  el.w = OneTurn(el.u - el.niu);

  // 11. Eccentric anomaly. A hyperbolic orbit has none: the square root is a
  // domain error, and its NaN may not reach the range test.
  const double Eniu = 2.0 * std::atan(DomainSqrt((1.0 - el.e) / (1.0 + el.e)) * std::tan(el.niu * 0.5));
  if (std::isnan(Eniu))
    throw EFloatFault(FaultKind::InvalidOperation,
                      "эксцентрическая аномалия не определена: орбита не эллиптическая (e > 1)");
  el.Eniu = OneTurn(Eniu);

  return el;
}

}  // namespace matem
