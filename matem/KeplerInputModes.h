#pragma once
// The derived elements of the orbit panel's input modes, in the panel's own
// units: lengths in any one unit (the panel uses km), angles in degrees.
//
// Each pair of the panel offers two forms of one element: semi-major axis and
// eccentricity or perigee and apogee radii, true or eccentric anomaly. These
// routines derive one form from the other. The derived anomaly is not brought
// into a range: it lies in (-180, 180) degrees. They raise fault::EFloatFault where a
// division has no value, and report a domain error (NaN result, the
// computation goes on) where the eccentricity lies beyond +-1.

namespace matem {

struct TApsides {
  double Rp = 0.0;  // perigee radius
  double Ra = 0.0;  // apogee radius
};

struct TAxisAndEccentricity {
  double A = 0.0;  // semi-major axis
  double e = 0.0;  // eccentricity
};

// p = (1 - e^2) A; Rp = p / (1 + e), then Ra = p / (1 - e). e = +-1 makes
// p = 0 and one radius 0/0: invalid operation.
TApsides ApsidesFromAxis(double A, double e);

// A = (Rp + Ra) / 2; e = Ra / A - 1. Rp + Ra = 0 is a division by zero
// (invalid operation when Ra is 0 as well).
TAxisAndEccentricity AxisFromApsides(double Rp, double Ra);

// E = 2 atan(sqrt((1 - e) / (1 + e)) tan(niu / 2)), degrees in and out.
// e = -1 is a division by zero; e beyond +-1 a domain error of the root.
double EccentricAnomalyDeg(double trueAnomalyDeg, double e);

// niu = 2 atan(sqrt((1 + e) / (1 - e)) tan(E / 2)), degrees in and out.
// e = 1 is a division by zero; e beyond +-1 a domain error of the root.
double TrueAnomalyDeg(double eccentricAnomalyDeg, double e);

}  // namespace matem
