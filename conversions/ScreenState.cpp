#include "conversions/ScreenState.h"

#include "fault/FloatFault.h"
#include "matem/Constants.h"

#include <cmath>
#include <string>

namespace conversions {

namespace {
constexpr std::string_view kCoordinate = "координата";
}  // namespace

std::array<double, 6> ValuesOf(const TScreenState& s) { return {s.X, s.Y, s.Z, s.Vx, s.Vy, s.Vz}; }

TScreenState StateFromValues(const std::array<double, 6>& v) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }

double KmToMetres(double km, std::string_view quantity) {
  const double metres = km * matem::kMetresPerKm;
  if (std::isinf(metres))
    throw fault::EFloatFault(fault::FaultKind::Overflow, std::string(quantity) + " в метрах вне диапазона чисел");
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
