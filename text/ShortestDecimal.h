#pragma once
// The shortest decimal that reads back as a given double, by R. Giulietti's
// method ("The Schubfach way to render doubles", 2020): the rounding interval
// of the double scaled once by a 126-bit power of ten, and the decimals of
// the interval found among at most four candidates.
//
// The decimal chosen is the one std::to_chars writes: the fewest significant
// digits of all decimals that round to the double (its rounding interval,
// the ends included when the double's significand is even), and of those the
// one nearest the double, a tie going to the even one.

#include <cstdint>

namespace text {

// digits * 10^exponent, `digits` without trailing zeros (at most 17 digits).
struct TDecimal {
  std::uint64_t digits = 0;
  int exponent = 0;
};

// For a finite x other than zero; the sign of x is not looked at.
TDecimal ShortestDecimal(double x);

}  // namespace text
