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
  apsides.Rp = fault::Divide(p, 1.0 + e, fault::EFaultPlace::EccentricityMinusOnePerigeeUndefined);
  apsides.Ra = fault::Divide(p, 1.0 - e, fault::EFaultPlace::EccentricityOneApogeeUndefined);
  return apsides;
}

TAxisAndEccentricity AxisFromApsides(double Rp, double Ra) {
  TAxisAndEccentricity shape;
  shape.A = (Rp + Ra) * 0.5;
  shape.e = fault::Divide(Ra, shape.A, fault::EFaultPlace::ZeroApsidesSum) - 1.0;
  return shape;
}

double EccentricAnomalyDeg(double trueAnomalyDeg, double e) {
  const double k = fault::DomainSqrt(fault::Divide(1.0 - e, 1.0 + e, fault::EFaultPlace::EccentricityMinusOne));
  return HalfAngleMap(trueAnomalyDeg, k);
}

double TrueAnomalyDeg(double eccentricAnomalyDeg, double e) {
  const double k = fault::DomainSqrt(fault::Divide(1.0 + e, 1.0 - e, fault::EFaultPlace::EccentricityOne));
  return HalfAngleMap(eccentricAnomalyDeg, k);
}

}  // namespace matem
