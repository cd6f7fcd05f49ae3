#include "frames/Spherical.h"

#include "matem/Constants.h"
#include "fault/FloatFault.h"
#include "fault/DomainError.h"

#include <algorithm>
#include <cmath>

namespace frames {

TSphericalPosition SphericalPosition(matem::TVector greenwich) {
  const matem::TVector& g = greenwich;
  TSphericalPosition p;
  p.rho = fault::DomainSqrt(g.x * g.x + g.y * g.y + g.z * g.z);
  fault::RequireFinite(p.rho, fault::EFaultPlace::GreenwichRadiusOutOfRange);
  p.latitude = fault::DomainAsin(fault::Divide(g.z, p.rho, fault::EFaultPlace::LatitudeUndefined));
  const double cosine = fault::Divide(g.x, p.rho * std::cos(p.latitude), fault::EFaultPlace::LongitudeUndefined);
  const double magnitude = std::acos(std::clamp(cosine, -1.0, 1.0));
  // West of Greenwich (yG < 0) negative; the antimeridian itself stays +pi.
  p.longitude = (g.y < 0.0 && magnitude < matem::kPi) ? -magnitude : magnitude;
  return p;
}

double HeightOverSphere(double rho, double earthRadiusKm) {
  return fault::RequireFinite(rho * matem::kKmPerMetre - earthRadiusKm, fault::EFaultPlace::HeightOutOfRange);
}

}  // namespace frames
