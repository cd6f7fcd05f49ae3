#pragma once
// Greenwich mean sidereal angle of a date and time, and the velocity terms of
// the Earth's rotation.

#include "matem/JulianDate.h"
#include "matem/Vector.h"

namespace matem {

struct TSiderealAngle {
  double S = 0.0;   // Greenwich mean sidereal angle, radians, not reduced to one turn
  double S0 = 0.0;  // mean sidereal time at 0h UT of the date, seconds of time, not reduced
  double F = 0.0;   // sidereal time elapsed since 0h UT, seconds
};

// S from the date panel's values: S0 from head value 2 of the
// precession-nutation matrix of 0h UT of the date, F from the time of day.
TSiderealAngle SiderealAngle(TCalendarTime date);

// v - w x r with w along +Z at the Earth rotation rate: (v.x + w r.y, v.y - w r.x, v.z).
TVector RemoveEarthRotation(TVector v, TVector r);

// v + w x r with w along +Z at the Earth rotation rate: (v.x - w r.y, v.y + w r.x, v.z).
TVector AddEarthRotation(TVector v, TVector r);

}  // namespace matem
