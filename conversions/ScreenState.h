#pragma once
// A state vector as the user types and reads it: positions in kilometres,
// velocities in metres per second. The numeric code works in metres; these
// are the unit steps between the two, written once for every front end.

#include "fault/FaultCodes.h"
#include "matem/Kepler.h"

#include <array>

namespace conversions {

struct TScreenState {
  double X = 0.0, Y = 0.0, Z = 0.0;     // km
  double Vx = 0.0, Vy = 0.0, Vz = 0.0;  // m/s
};

// The six values in the order X, Y, Z, Vx, Vy, Vz, and back.
std::array<double, 6> ValuesOf(const TScreenState& s);
TScreenState StateFromValues(const std::array<double, 6>& values);

// km times 1000. A value near the top of the double range leaves it there:
// the overflow fault at `quantity` (a coordinate, a field of the window named
// by `subject`), with the detail that it was the length in metres.
double KmToMetres(double km, fault::EFaultPlace quantity, fault::TFaultSubject subject = {});

// The state in metres for the numeric code, each position by KmToMetres.
matem::TStateVector StateInMetres(const TScreenState& s);

// The state as shown: positions times 0.001, velocities as they are.
TScreenState StateOnScreen(const matem::TStateVector& s);

}  // namespace conversions
