#pragma once
// A state vector as the user types and reads it: positions in kilometres,
// velocities in metres per second. The numeric code works in metres; these
// are the unit steps between the two, written once for every front end.

#include "fault/FaultCodes.h"
#include "matem/Constants.h"
#include "matem/Kepler.h"

#include <array>
#include <cmath>

namespace conversions {

struct TScreenState {
  double X = 0.0, Y = 0.0, Z = 0.0;     // km
  double Vx = 0.0, Vy = 0.0, Vz = 0.0;  // m/s
};

// The six values in the order X, Y, Z, Vx, Vy, Vz, and back.
inline std::array<double, 6> ValuesOf(const TScreenState& s) { return {s.X, s.Y, s.Z, s.Vx, s.Vy, s.Vz}; }
inline TScreenState StateFromValues(const std::array<double, 6>& v) { return {v[0], v[1], v[2], v[3], v[4], v[5]}; }

// Raises the overflow fault of KmToMetres. Out of line and cold.
[[noreturn, gnu::cold]] void RaiseMetresOverflow(fault::EFaultPlace quantity, const fault::TFaultSubject& subject);

// km times 1000. A value near the top of the double range leaves it there:
// the overflow fault at `quantity` (a coordinate, a field of the window named
// by `subject`), with the detail that it was the length in metres. Inline,
// as these steps run for every row of a batch.
inline double KmToMetres(double km, fault::EFaultPlace quantity) {
  const double metres = km * matem::kMetresPerKm;
  if (std::isinf(metres)) [[unlikely]]
    RaiseMetresOverflow(quantity, {});
  return metres;
}
inline double KmToMetres(double km, fault::EFaultPlace quantity, const fault::TFaultSubject& subject) {
  const double metres = km * matem::kMetresPerKm;
  if (std::isinf(metres)) [[unlikely]]
    RaiseMetresOverflow(quantity, subject);
  return metres;
}

// The state in metres for the numeric code, each position by KmToMetres.
inline matem::TStateVector StateInMetres(const TScreenState& s) {
  constexpr fault::EFaultPlace kCoordinate = fault::EFaultPlace::Coordinate;
  return {{KmToMetres(s.X, kCoordinate), KmToMetres(s.Y, kCoordinate), KmToMetres(s.Z, kCoordinate)},
          {s.Vx, s.Vy, s.Vz}};
}

// The state as shown: positions times 0.001, velocities as they are.
inline TScreenState StateOnScreen(const matem::TStateVector& s) {
  return {s.r.x * matem::kKmPerMetre, s.r.y * matem::kKmPerMetre, s.r.z * matem::kKmPerMetre, s.v.x, s.v.y, s.v.z};
}

}  // namespace conversions
