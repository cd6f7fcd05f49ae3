#pragma once
// The orbit panel's input modes, without the window: which form of each pair
// of elements is typed, and the derivation of the other form.
//
// The steps are those of the window's completion of the elements before a
// conversion to a state vector, in screen units (kilometres and degrees),
// through the same routines (matem/KeplerInputModes.h), so that the batch
// converter gives the window's digits. The window's handler reads its fields
// and writes the derived ones as it goes; this is the same sequence without
// the fields.

#include "matem/Kepler.h"

namespace batch {

// The three pairs: the first form typed when true.
struct TInputModes {
  bool axis = true;          // semi-major axis and eccentricity; else apogee and perigee heights
  bool trueAnomaly = true;   // true anomaly; else eccentric anomaly
  bool fromPerigee = true;   // argument of perigee; else argument of latitude
};

// The typed elements, screen units. `size1`, `size2` are A (km) and e, or
// the apogee and perigee heights Ha, Hp (km); `anomaly` is the true or the
// eccentric anomaly; `fromNode` the argument of perigee or of latitude
// (degrees).
struct TTypedElements {
  double size1 = 0.0;
  double size2 = 0.0;
  double i = 0.0;
  double omega = 0.0;
  double anomaly = 0.0;
  double fromNode = 0.0;
};

// Both forms of every pair, screen units.
struct TCompletedElements {
  double A = 0.0, e = 0.0, Ha = 0.0, Hp = 0.0;
  double niu = 0.0, Eniu = 0.0;
  double w = 0.0, u = 0.0;
};

// The derivation, pair after pair, each with what the earlier ones gave.
// Faults as the window's (matem/KeplerInputModes.h): e of exactly +-1 typed
// (0/0 in a radius), apogee and perigee radii adding up to zero, a division
// by zero in an anomaly factor raise fault::EFloatFault; an eccentricity beyond +-1
// is a domain error of the square root, whose NaN is carried on.
TCompletedElements CompleteElements(const TInputModes& modes, double earthRadiusKm, const TTypedElements& typed);

// The record the conversion to a state vector takes: A in metres, angles in
// radians by the degree constant, the inclination and node as typed.
matem::TOrbitElements ElementsForState(const TCompletedElements& completed, double iDeg, double omegaDeg);

}  // namespace batch
