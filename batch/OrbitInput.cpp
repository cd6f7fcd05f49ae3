#include "batch/OrbitInput.h"

#include "matem/Constants.h"
#include "platform/FloatFault.h"
#include "platform/MathDomain.h"

#include <cmath>

namespace batch {

namespace {

constexpr double kHalf = 0.5;

// E = 2 atan(k tan(nu/2)), degrees in and out, with the window's order of
// operations: the degree constant, then the half, and back by 2 and the
// radian constant.
double HalfAngleTransform(double angleDeg, double k) {
  return std::atan(std::tan(angleDeg * matem::kRadPerDeg * kHalf) * k) * 2.0 * matem::kDegPerRad;
}

}  // namespace

TCompletedElements CompleteElements(const TInputModes& modes, double earthRadiusKm, const TTypedElements& typed) {
  const double Rz = earthRadiusKm;
  TCompletedElements c;

  if (modes.axis) {
    c.A = typed.size1;
    c.e = typed.size2;
    const double p = (1.0 - c.e * c.e) * c.A;
    const double Rp = Divide(p, 1.0 + c.e, "радиус перигея: деление на 1 + e = 0");
    const double Ra = Divide(p, 1.0 - c.e, "радиус апогея: деление на 1 - e = 0");
    c.Hp = Rp - Rz;
    c.Ha = Ra - Rz;
  } else {
    c.Ha = typed.size1;
    c.Hp = typed.size2;
    const double Rp = c.Hp + Rz;
    const double Ra = c.Ha + Rz;
    c.A = (Rp + Ra) * kHalf;
    c.e = Divide(Ra, c.A, "эксцентриситет: сумма радиусов апогея и перигея равна нулю") - 1.0;
  }

  if (modes.trueAnomaly) {
    c.niu = typed.anomaly;
    const double k = DomainSqrt(Divide(1.0 - c.e, 1.0 + c.e, "эксцентрическая аномалия: деление на 1 + e = 0"));
    c.Eniu = HalfAngleTransform(c.niu, k);
  } else {
    c.Eniu = typed.anomaly;
    const double k = DomainSqrt(Divide(1.0 + c.e, 1.0 - c.e, "истинная аномалия: деление на 1 - e = 0"));
    c.niu = HalfAngleTransform(c.Eniu, k);
  }

  if (modes.fromPerigee) {
    c.w = typed.fromNode;
    c.u = c.w + c.niu;
  } else {
    c.u = typed.fromNode;
    c.w = c.u - c.niu;
  }
  return c;
}

matem::TOrbitElements ElementsForState(const TCompletedElements& c, double iDeg, double omegaDeg) {
  matem::TOrbitElements el;
  el.A = c.A * matem::kMetresPerKm;
  el.e = c.e;
  el.i = iDeg * matem::kRadPerDeg;
  el.niu = c.niu * matem::kRadPerDeg;
  el.Eniu = c.Eniu * matem::kRadPerDeg;
  el.u = c.u * matem::kRadPerDeg;
  el.w = c.w * matem::kRadPerDeg;
  el.omega = omegaDeg * matem::kRadPerDeg;
  return el;
}

}  // namespace batch
