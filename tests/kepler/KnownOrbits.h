#pragma once
// A table of orbits with a defined perigee and node (e > 1e-5, i not 0 or
// 180 degrees), shared by the conversion tests: the usual classes of Earth
// orbit and the near-singular geometries where arc cosines lose digits.

#include "ReferenceOrbit.h"

#include <numbers>

namespace kepler_test {

inline constexpr double kDeg = std::numbers::pi / 180.0;

struct KnownOrbit {
  const char* name;
  TClassical k;
};

// Orbits with a defined perigee and node (e > 1e-5, i not 0 or 180).
inline const KnownOrbit kKnownOrbits[] = {
    {"LEO", {6778.0e3, 0.001, 51.6, 30.0, 45.0, 60.0}},
    {"MEO", {26560.0e3, 0.01, 55.0, 120.0, 270.0, 200.0}},
    {"GEO", {42164.0e3, 0.0002, 0.05, 250.0, 300.0, 10.0}},
    {"Molniya", {26600.0e3, 0.74, 63.4, 200.0, 270.0, 350.0}},
    {"Molniya at apogee", {26600.0e3, 0.74, 63.4, 200.0, 270.0, 180.0}},
    {"highly eccentric", {100000.0e3, 0.95, 20.0, 10.0, 200.0, 30.0}},
    {"sun-synchronous, retrograde", {7078.0e3, 0.0012, 98.2, 340.0, 90.0, 180.0}},
    {"retrograde", {8000.0e3, 0.1, 150.0, 100.0, 10.0, 300.0}},
    {"near-circular, above the threshold", {7000.0e3, 2.0e-5, 45.0, 60.0, 120.0, 33.0}},
    {"eccentricity 1e-4", {7000.0e3, 1.0e-4, 72.0, 15.0, 200.0, 250.0}},
    {"node in the first quadrant", {7000.0e3, 0.05, 30.0, 10.0, 40.0, 20.0}},
    {"node in the second quadrant", {7000.0e3, 0.05, 30.0, 100.0, 40.0, 20.0}},
    {"node in the third quadrant", {7000.0e3, 0.05, 30.0, 190.0, 40.0, 20.0}},
    {"node in the fourth quadrant", {7000.0e3, 0.05, 30.0, 280.0, 40.0, 20.0}},
    {"polar", {7000.0e3, 0.02, 90.0, 45.0, 300.0, 100.0}},
    {"near-equatorial", {42164.0e3, 0.001, 1.0e-7, 135.0, 20.0, 5.0}},
    {"near-equatorial, retrograde", {42164.0e3, 0.001, 180.0 - 1.0e-7, 135.0, 20.0, 5.0}},
    {"node just past +x", {42164.0e3, 0.001, 10.0, 1.0e-7, 20.0, 5.0}},
    {"node just short of +x", {42164.0e3, 0.001, 10.0, 360.0 - 1.0e-7, 20.0, 5.0}},
    {"node just past -x", {42164.0e3, 0.001, 10.0, 180.0 + 1.0e-7, 20.0, 5.0}},
    {"just past the ascending node", {42164.0e3, 0.001, 10.0, 70.0, 300.0, 60.0 + 1.0e-7}},
    {"just short of the ascending node", {42164.0e3, 0.001, 10.0, 70.0, 300.0, 60.0 - 1.0e-7}},
    {"just past the descending node", {42164.0e3, 0.001, 10.0, 70.0, 120.0, 60.0 + 1.0e-7}},
    {"just short of the descending node", {42164.0e3, 0.001, 10.0, 70.0, 120.0, 60.0 - 1.0e-7}},
    {"at perigee", {7000.0e3, 0.1, 40.0, 70.0, 120.0, 0.0}},
};

}  // namespace kepler_test
