#pragma once
// Arcseconds to radians, the one conversion of the astronomical angles.

#include "matem/Constants.h"

namespace matem {

// An angle in arcseconds, in radians: times 0.017453292519943 / 3600 with the
// factor and the product carried in extended precision, rounded to a double
// once. The degree constant is the program's own (not full-precision pi/180),
// so every angle is about 1.7e-14 of itself smaller than with the exact one.
inline double ArcsecToRadians(double arcsec) {
  return static_cast<double>(static_cast<long double>(arcsec) * kRadPerArcsecExtended);
}

}  // namespace matem
