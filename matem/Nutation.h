#pragma once
// IAU 1980 nutation, the IAU 1980 mean obliquity and the 1982 mean sidereal
// time at 0h UT.
//
// Given T, Julian centuries since J2000.0 (JD 2451545.0); every caller passes
// the T of 0h UT of a date (JulianDate.h), so that MeanSiderealTime0 is the
// Greenwich mean sidereal time at 0h UT of that date.
//
// The 106-term series is in NutationSeries.h. Its fundamental arguments are
// formed in arcseconds and are not reduced to one revolution; every angle is
// turned into radians by ArcsecToRadians (Angles.h).

#include "matem/Vector.h"

namespace matem {

// The nutation of an epoch, in arcseconds.
struct TNutation {
  double dpsi = 0.0;  // nutation in longitude
  double deps = 0.0;  // nutation in obliquity
  double eps0 = 0.0;  // mean obliquity of the ecliptic
};

// The series summed by blocks in term order (terms 1 to 30, then 31 to 106,
// each block's part of dpsi and deps a sum of its own, the two parts added at
// the end), and eps0 = 84381.448 - 46.815 T - 0.00059 T^2 + 0.001813 T^3.
TNutation Nutation(double T);

// 24110.54841 + 8640184.812866 T + 0.093104 T^2 - 6.2e-6 T^3, seconds of
// time, not reduced to one day.
double MeanSiderealTime0(double T);

// The nutation matrix N = R1(-eps) R3(-dpsi) R1(eps0), eps = eps0 + deps:
// N times a column vector referred to the mean equator and equinox of date
// gives it referred to the true equator and equinox of date. Head value 2
// carries MeanSiderealTime0(T); heads 1 and 3 are zero.
//
// Faults (EpochPowers.h): an epoch whose T^3 overflows raises the overflow
// fault; every other finite T gives a finite matrix.
TMatrix NutationMatrix(double T);

}  // namespace matem
