#pragma once
// The physical range of each Earth orientation value. A value of an IERS
// file, or one a user types, outside it is a misprint, a unit taken for
// another or no Earth orientation value at all; taken as it is, it would
// move a position by kilometres without a word.
//
// The bounds are the extremes of the IERS EOP 14 C04 series, 1962 to 2022,
// with a margin:
//   polar motion x, y: |x| 0.33", |y| 0.60" in the series; bound 1".
//   celestial pole offsets dX, dY: 4.1 mas in the series (1985-1989, zero
//     before 1984); the finals2000A.all values of the 1970s, from the
//     nutation observed then, reach tens of mas (-18.6 mas in January
//     1973); bound 100 mas.
//   UT1 - UTC: since 1972 the IERS keeps it under 0.9 s by leap seconds
//     (0.81 s in the series); from 1962 to 1971 UTC followed UT2 by steps
//     of 0.05 to 0.1 s and offsets of its rate (0.16 s in the series); one
//     bound of 1 s holds for both. The predictions of a finals file, a year
//     ahead, count only the leap seconds already announced and may pass
//     0.9 s: 2 s for them.
// Units as IERS Bulletin A gives the values: arcsec, s, mas.

#include <cmath>

namespace iau {

inline constexpr double kMaxPoleArcsec = 1.0;
inline constexpr double kMaxPoleOffsetMas = 100.0;
inline constexpr double kMaxUt1MinusUtc = 1.0;           // s, observed
inline constexpr double kMaxPredictedUt1MinusUtc = 2.0;  // s, a finals file's prediction (flag P)

// Whether |value| <= bound; never for a value that is not a number.
inline bool WithinBound(double value, double bound) { return std::fabs(value) <= bound; }

}  // namespace iau
