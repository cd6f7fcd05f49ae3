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

// S from the date panel's values: S0 as head value 2 of the
// precession-nutation matrix of 0h UT of the date carries it
// (MeanSiderealTime0 of that date's T, Nutation.h), F from the time of day:
//   F = (hour * 3600 + minute * 60 + second) * 1.002738034931157
//   S = (S0 + F) * (1/86400) * 2 * pi, the products in extended precision.
// A mean angle: no equation of the equinoxes. The values are used as numbers,
// without range checks; the caller keeps year and month within
// FitsJulianDateRange. A time of day or an epoch so large that F, S0 + F or
// T^3 overflows raises the overflow fault.
TSiderealAngle SiderealAngle(TCalendarTime date);

// The velocity terms take r in metres and v in metres per second, in the same
// axes; a finite v and r whose sum overflows raise the overflow fault.

// v - w x r with w along +Z at the Earth rotation rate: (v.x + w r.y, v.y - w r.x, v.z).
TVector RemoveEarthRotation(TVector v, TVector r);

// v + w x r with w along +Z at the Earth rotation rate: (v.x - w r.y, v.y + w r.x, v.z).
TVector AddEarthRotation(TVector v, TVector r);

}  // namespace matem
