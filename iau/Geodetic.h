#pragma once
// WGS 84 geodetic latitude, longitude and height of an ITRS position, and
// back (ERFA's eraGc2gd and eraGd2gc, Fukushima's method). SI units: metres
// and radians; the longitude east positive, from -pi to pi.

#include "iau/State.h"

#include <numbers>
#include <optional>

namespace iau {

// Degrees and radians to the double's precision (the program's own frames
// keep their constant of fewer digits, matem::kRadPerDeg).
inline constexpr double kRadPerDegree = std::numbers::pi / 180.0;
inline constexpr double kDegreesPerRad = 180.0 / std::numbers::pi;

struct TGeodetic {
  double latitude = 0.0;   // rad, -pi/2 to pi/2
  double longitude = 0.0;  // rad, east positive
  double height = 0.0;     // m above the WGS 84 ellipsoid
};

// Nothing for a position ERFA cannot take (a value that is not a number).
std::optional<TGeodetic> GeodeticOfItrs(const TVector3& itrs);

// Nothing for a point ERFA cannot place (a latitude beyond the poles, a
// height below the ellipsoid's centre of curvature).
std::optional<TVector3> ItrsOfGeodetic(const TGeodetic& geodetic);

}  // namespace iau
