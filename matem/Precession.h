#pragma once
// IAU 1976 precession.
//
// Given T, Julian centuries since J2000.0 (JD 2451545.0). The three
// equatorial precession angles, in arcseconds, cubic in T with no constant
// term:
//   zeta  = 2306.2181 T + 0.30188 T^2 + 0.017998 T^3
//   z     = 2306.2181 T + 1.09468 T^2 + 0.018203 T^3
//   theta = 2004.3109 T - 0.42665 T^2 - 0.041833 T^3
// turned into radians by ArcsecToRadians (Angles.h).

#include "matem/Vector.h"

namespace matem {

// The precession matrix P = R3(-z) R2(theta) R3(-zeta): P times a column
// vector referred to the mean equator and equinox of J2000.0 gives it
// referred to the mean equator and equinox of date. The head is zero.
//
// Faults (EpochPowers.h): an epoch whose T^3 overflows raises the overflow
// fault; every other finite T gives a finite matrix.
TMatrix PrecessionMatrix(double T);

}  // namespace matem
