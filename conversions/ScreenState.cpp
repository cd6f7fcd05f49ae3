#include "conversions/ScreenState.h"

#include "fault/FloatFault.h"
#include "matem/Constants.h"

#include <cmath>
#include <utility>

namespace conversions {

namespace {
constexpr fault::EFaultPlace kCoordinate = fault::EFaultPlace::Coordinate;
}  // namespace

std::array<double, 6> ValuesOf(const TScreenState& s) { return {s.X, s.Y, s.Z, s.Vx, s.Vy, s.Vz}; }

TScreenState StateFromValues(const std::array<double, 6>& v) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }

double KmToMetres(double km, fault::EFaultPlace quantity, fault::TFaultSubject subject) {
  const double metres = km * matem::kMetresPerKm;
  if (std::isinf(metres))
    throw fault::EFloatFault(fault::FaultKind::Overflow, quantity, std::move(subject),
                             fault::EFaultDetail::InMetresOutOfRange);
  return metres;
}

matem::TStateVector StateInMetres(const TScreenState& s) {
  return {{KmToMetres(s.X, kCoordinate), KmToMetres(s.Y, kCoordinate), KmToMetres(s.Z, kCoordinate)},
          {s.Vx, s.Vy, s.Vz}};
}

TScreenState StateOnScreen(const matem::TStateVector& s) {
  return {s.r.x * matem::kKmPerMetre, s.r.y * matem::kKmPerMetre, s.r.z * matem::kKmPerMetre,
          s.v.x, s.v.y, s.v.z};
}

}  // namespace conversions
