#pragma once
// State vectors and dates shared by the frame tests, and small helpers.

#include "matem/Constants.h"
#include "matem/JulianDate.h"
#include "matem/Kepler.h"
#include "matem/Vector.h"

#include <array>
#include <cmath>
#include <ostream>
#include <string>

namespace frame_cases {

using matem::TCalendarTime;
using matem::TStateVector;
using matem::TVector;

struct TNamedDate {
  const char* name;
  TCalendarTime date;
};

// Before and after 2000, and far from it on both sides, with times of day
// from midnight to a second before the next one.
inline constexpr std::array<TNamedDate, 8> kDates{{
    {"1957-10-04 19:28:34", {1957, 10, 4, 19, 28, 34}},
    {"1985-07-02 06:15:00", {1985, 7, 2, 6, 15, 0}},
    {"1999-12-31 23:59:59", {1999, 12, 31, 23, 59, 59}},
    {"2000-01-01 12:00:00", {2000, 1, 1, 12, 0, 0}},
    {"2000-12-19 00:00:00", {2000, 12, 19, 0, 0, 0}},
    {"2024-02-29 17:45:30.25", {2024, 2, 29, 17, 45, 30.25}},
    {"2063-04-05 11:00:00", {2063, 4, 5, 11, 0, 0}},
    {"2150-01-01 03:00:00", {2150, 1, 1, 3, 0, 0}},
}};

struct TNamedState {
  const char* name;
  TStateVector state;  // m, m/s
};

// A low inclined orbit, a geostationary one, and a high eccentric orbit near
// apogee; positions in metres, velocities in metres per second.
inline constexpr std::array<TNamedState, 3> kStates{{
    {"LEO", {{4321123.0, -5012456.0, 2150789.0}, {5234.5, 3891.2, -3012.7}}},
    {"GEO", {{10912745.0, 40727339.0, 12300.0}, {-2969.94, 795.79, 0.5}}},
    {"HEO", {{-20017000.0, 9530000.0, 35044000.0}, {-812.3, -1403.6, 611.9}}},
}};

inline double Norm(TVector a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

inline TVector Minus(TVector a, TVector b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

inline double Distance(TVector a, TVector b) { return Norm(Minus(a, b)); }

// The rounding of a few chained rotations and of a cofactor inverse: some
// units of 2^-52 of the vector's length.
inline constexpr double kRotationRounding = 1e-14;

// What rounding an angle of this size to a double does to a turn: one unit
// in its last place, relative to the angle, 2^-52. Turning by S - w T in one
// step and by S and w T in two differ by this much (S reaches 1e3 rad).
inline double AngleRounding(double angle) { return std::ldexp(std::fabs(angle), -52); }

// The Earth's rotation seen at the position: |w x r| for w along +Z.
inline double RotationSpeed(TVector r) { return matem::kEarthRotationRate * std::hypot(r.x, r.y); }

// A rotation about Z of the axes by `angle`, applied to `a`: components in
// axes turned by +angle (the sense of RotationZ, written out independently).
inline TVector TurnAxes(TVector a, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  return {c * a.x + s * a.y, -s * a.x + c * a.y, a.z};
}

inline double SecondsOfDay(const TCalendarTime& d) { return d.hour * 3600.0 + d.minute * 60.0 + d.second; }

}  // namespace frame_cases

namespace matem {
// Readable failures.
inline std::ostream& operator<<(std::ostream& os, const TVector& a) {
  return os << "(" << a.x << ", " << a.y << ", " << a.z << ")";
}
}  // namespace matem
