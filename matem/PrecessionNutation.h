#pragma once
// The precession-nutation matrix of an epoch.

#include "matem/Vector.h"

namespace matem {

// N P, the nutation matrix (Nutation.h) on the left of the precession matrix
// (Precession.h): it carries a column vector referred to the mean equator and
// equinox of J2000.0 into the true equator and equinox of date, the absolute
// frame. Head value 2 carries on the mean sidereal time at 0h of N, seconds
// of time; heads 1 and 3 are zero.
//
// Faults: those of NutationMatrix and PrecessionMatrix.
TMatrix PrecessionNutationMatrix(double T);

}  // namespace matem
