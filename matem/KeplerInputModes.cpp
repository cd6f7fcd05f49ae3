#include "matem/KeplerInputModes.h"

#include "matem/Constants.h"
#include "fault/FloatFault.h"
#include "fault/DomainError.h"

#include <cmath>

namespace matem {
namespace {

// 2 atan(k tan(angle / 2)) in degrees, with the program's two degree
// constants, in the program's order of operations.
double HalfAngleMap(double angleDeg, double k) {
  return std::atan(std::tan(angleDeg * kRadPerDeg * 0.5) * k) * 2.0 * kDegPerRad;
}

}  // namespace

TApsides ApsidesFromAxis(double A, double e) {
  const double p = (1.0 - e * e) * A;
  TApsides apsides;
  apsides.Rp = fault::Divide(p, 1.0 + e, "эксцентриситет равен −1: радиус перигея не определён");
  apsides.Ra = fault::Divide(p, 1.0 - e, "эксцентриситет равен 1: радиус апогея не определён");
  return apsides;
}

TAxisAndEccentricity AxisFromApsides(double Rp, double Ra) {
  TAxisAndEccentricity shape;
  shape.A = (Rp + Ra) * 0.5;
  shape.e = fault::Divide(Ra, shape.A, "сумма радиусов перигея и апогея равна нулю") - 1.0;
  return shape;
}

double EccentricAnomalyDeg(double trueAnomalyDeg, double e) {
  const double k = fault::DomainSqrt(fault::Divide(1.0 - e, 1.0 + e, "эксцентриситет равен −1"));
  return HalfAngleMap(trueAnomalyDeg, k);
}

double TrueAnomalyDeg(double eccentricAnomalyDeg, double e) {
  const double k = fault::DomainSqrt(fault::Divide(1.0 + e, 1.0 - e, "эксцентриситет равен 1"));
  return HalfAngleMap(eccentricAnomalyDeg, k);
}

}  // namespace matem
