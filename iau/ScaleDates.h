#pragma once
// Dates typed in another time scale than UTC, as the UTC instant the frames
// take (TIauFrames keeps UTC as the key of the Earth orientation data and
// of the leap seconds):
//
//   UTC  as typed (the default)
//   TAI  UTC = TAI - (TAI - UTC), by ERFA's leap-second table (eraTaiutc)
//   TT   TAI = TT - 32.184 s (eraTttai), then as TAI
//   GPS  TAI = GPS + 19 s: GPS time has kept the offset from TAI it had at
//        its start in January 1980; then as TAI
//   UT1  the UTC instant whose UT1, UTC + dUT1 with dUT1 from the Earth
//        orientation data at that instant, is the typed UT1: found by fixed
//        point (dUT1 changes by some 3 ms a day, so each step gains eight
//        digits; three steps reach the rounding of the date). The frames then
//        form UT1 = UTC + dUT1 again, which gives back the typed UT1 to the
//        rounding, and they take the pole, dX, dY and TT at that UTC instant.
//        With no Earth orientation data UTC = UT1.
//
// Only UTC has a second 60, on the days that end with a leap second.

#include "iau/EarthOrientation.h"
#include "iau/TimeScales.h"

#include <optional>
#include <string_view>

namespace iau {

enum class ETimeScale { Utc, Tt, Tai, Gps, Ut1 };

inline constexpr ETimeScale kTimeScales[] = {ETimeScale::Utc, ETimeScale::Tt, ETimeScale::Tai, ETimeScale::Gps,
                                             ETimeScale::Ut1};

// TAI - GPS, s.
inline constexpr double kTaiMinusGps = 19.0;

// "utc", "tt", "tai", "gps", "ut1"; and back, in either case.
std::string_view TimeScaleName(ETimeScale scale);
std::optional<ETimeScale> TimeScaleNamed(std::string_view name);

// The two-part Julian date of the calendar date and time in `scale`, as
// ERFA keeps it (eraDtf2d; a UTC day with a leap second has 86401 s).
// Throws TIauError for a date before 1960 (UTC's start, where the Earth
// orientation data and ERFA's leap seconds begin), for an impossible date
// or time, a second 60 outside UTC among them.
TJulianDate JulianDateInScale(ETimeScale scale, int year, int month, int day, int hour, int minute, double seconds);

// The UTC instant of a date in `scale`. `eop` gives dUT1 for UT1 (and
// throws, as its At does, where it has no data).
TUtc UtcOfDate(ETimeScale scale, TJulianDate date, const TEarthOrientation& eop);

// A calendar date and time of day, the second as a whole number and a
// fraction of `decimals` digits, rounded as ERFA's eraD2dtf rounds (a
// rounding that reaches the next minute carries into it).
struct TDateFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  long long fraction = 0;  // the second's fraction times 10^decimals
  int decimals = 0;
};

// The most decimals of the second DateInScale writes: two-part Julian dates
// keep the time of day to some 10 ns.
inline constexpr int kMaxDateDecimals = 9;

// The instant `utc` as a date of `scale` (UTC with its second 60 on a day
// that ends with a leap second; UT1 with dUT1 of `eop` at the instant).
// `decimals` is at most kMaxDateDecimals. Throws TIauError where ERFA
// cannot take the instant.
TDateFields DateInScale(ETimeScale scale, TUtc utc, const TEarthOrientation& eop, int decimals);

}  // namespace iau
