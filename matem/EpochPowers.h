#pragma once
// The powers of the epoch time that the precession, nutation and sidereal
// time polynomials share.

namespace matem {

struct TEpochPowers {
  double T = 0.0;   // Julian centuries since J2000.0
  double T2 = 0.0;  // T * T
  double T3 = 0.0;  // T2 * T
};

// T, T^2 = T*T and T^3 = T^2*T, held as doubles.
//
// Every coefficient of T^2 and T^3 in the polynomials is below 32 (and those of
// T^3 below 1), so with a finite T^3 each polynomial, and every angle and sine
// formed from it, is finite. An epoch so far away that T^3 overflows raises
// the overflow fault; an infinite T raises the invalid operation (its
// polynomials would subtract infinities). A NaN is carried on quietly.
TEpochPowers EpochPowers(double T);

}  // namespace matem
