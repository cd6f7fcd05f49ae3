#pragma once
// Osculating two-body elements and state vectors about the Earth.
//
// (The written policy for circular, equatorial and line-of-nodes orbits
// belongs at the head of this file, beside the conversions.)

#include "matem/Vector.h"

namespace matem {

// Eleven elements, SI units and radians.
struct TOrbitElements {
  double A = 0.0;      // semi-major axis, m
  double e = 0.0;      // eccentricity
  double i = 0.0;      // inclination, rad
  double p = 0.0;      // semi-latus rectum, m
  double Rp = 0.0;     // perigee radius, m
  double Ra = 0.0;     // apogee radius, m
  double omega = 0.0;  // longitude of the ascending node, rad
  double w = 0.0;      // argument of perigee, rad
  double niu = 0.0;    // true anomaly, rad
  double Eniu = 0.0;   // eccentric anomaly, rad
  double u = 0.0;      // argument of latitude, rad
};

// Position (m) and velocity (m/s) in one frame.
struct TStateVector {
  TVector r;
  TVector v;
};

TOrbitElements StateToElements(TVector r, TVector v);
TStateVector ElementsToState(TOrbitElements el);

}  // namespace matem
