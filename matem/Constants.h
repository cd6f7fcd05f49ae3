#pragma once
// Constants shared by the numeric module, each named once.
//
// Several carry fewer digits than a full-precision value would: the program's
// results are defined with these values, digit for digit.

namespace matem {

// pi: the double nearest to it.
inline constexpr double kPi = 3.141592653589793;

// One full turn, rad, formed as 2.0 * pi.
inline constexpr double kTwoPi = 2.0 * kPi;

// Gravitational parameter of the Earth, m^3/s^2.
inline constexpr double kMu = 398600440000000.0;

// Radians per degree, fifteen significant digits: deliberately not a
// full-precision pi/180 (which is 0.017453292519943295...).
inline constexpr double kRadPerDeg = 0.017453292519943;

// Degrees per radian.
inline constexpr double kDegPerRad = 57.29577951308232;

// Radians per arcsecond, formed as the degree constant times 1/3600.
inline constexpr double kRadPerArcsec = kRadPerDeg / 3600.0;

// The same factor held in extended precision (long double, the 80-bit type
// on x86-64): the degree constant times 1/3600 carried with a 64-bit
// mantissa, so that an angle in arcseconds is rounded to a double only once,
// when it becomes radians. The astronomical angles (precession, nutation,
// obliquity) are converted with this one.
inline constexpr long double kRadPerArcsecExtended = static_cast<long double>(kRadPerDeg) * (1.0L / 3600.0L);

// Arcseconds in one revolution.
inline constexpr double kArcsecPerRevolution = 1296000.0;

// Earth rotation rate, rad/s.
inline constexpr double kEarthRotationRate = 7.29212e-05;

// Ratio of sidereal to solar time.
inline constexpr double kSiderealPerSolar = 1.002738034931157;

// Seconds in a day.
inline constexpr double kSecondsPerDay = 86400.0;

// Seconds in an hour and in a minute, for the time of day.
inline constexpr double kSecondsPerHour = 3600.0;
inline constexpr double kSecondsPerMinute = 60.0;

// Kilometres to metres and back, for the window's fields.
inline constexpr double kMetresPerKm = 1000.0;
inline constexpr double kKmPerMetre = 0.001;

// Eccentricity below which an orbit counts as circular.
inline constexpr double kCircularEccentricity = 0.00001;

}  // namespace matem
