#pragma once
// The orbit panel's conversions in its units (kilometres, degrees): a state
// vector to the osculating elements, and the typed elements, completed by
// the input modes, back to a state vector.
//
// The completion runs pair after pair, each step with what the earlier ones
// gave, through matem/KeplerInputModes.h. Each step is a function of its own
// so that the window can write the derived fields after each one: a fault
// in a later step then leaves the earlier fields written, as the user sees
// them change. CompleteElements runs the three steps in order for callers
// without fields.
//
// Faults: e of exactly +-1 typed (0/0 in a radius), apogee and perigee radii
// adding up to zero, a division by zero in an anomaly factor raise
// fault::EFloatFault; an eccentricity beyond +-1 is a domain error of the
// square root, whose NaN is carried on. A result is not checked for
// finiteness here: the caller decides what a non-finite value means.

#include "conversions/ScreenState.h"
#include "matem/Kepler.h"

#include <cstddef>

namespace conversions {

// The three pairs of the panel: the first form typed when true.
struct TInputModes {
  bool axis = true;         // semi-major axis and eccentricity; else apogee and perigee heights
  bool trueAnomaly = true;  // true anomaly; else eccentric anomaly
  bool fromPerigee = true;  // argument of perigee; else argument of latitude
};

// The typed elements. `size1`, `size2` are A (km) and e, or the apogee and
// perigee heights Ha, Hp (km); `anomaly` is the true or the eccentric
// anomaly; `fromNode` the argument of perigee or of latitude (degrees).
struct TTypedElements {
  double size1 = 0.0;
  double size2 = 0.0;
  double i = 0.0;
  double omega = 0.0;
  double anomaly = 0.0;
  double fromNode = 0.0;
};

// Size and shape in both forms: km, and e.
struct TSizeAndShape {
  double A = 0.0, e = 0.0, Ha = 0.0, Hp = 0.0;
};
// Heights over the sphere of radius `earthRadiusKm` from A and e ...
TSizeAndShape SizeFromAxis(double A, double e, double earthRadiusKm);
// ... and A and e from the heights.
TSizeAndShape SizeFromHeights(double Ha, double Hp, double earthRadiusKm);

// The true and the eccentric anomaly, degrees.
struct TAnomalies {
  double niu = 0.0, Eniu = 0.0;
};
TAnomalies AnomaliesFromTrue(double niu, double e);
TAnomalies AnomaliesFromEccentric(double Eniu, double e);

// The argument of perigee and of latitude, degrees: u = w + niu, the plain
// sum or difference, not brought into a range.
struct TAnglesFromNode {
  double w = 0.0, u = 0.0;
};
TAnglesFromNode AnglesFromPerigee(double w, double niu);
TAnglesFromNode AnglesFromLatitude(double u, double niu);

// Both forms of every pair.
struct TCompletedElements {
  double A = 0.0, e = 0.0, Ha = 0.0, Hp = 0.0;
  double niu = 0.0, Eniu = 0.0;
  double w = 0.0, u = 0.0;
};

// The three steps in order.
TCompletedElements CompleteElements(const TInputModes& modes, double earthRadiusKm, const TTypedElements& typed);

// The record the conversion to a state vector takes: A in metres, angles in
// radians by the degree constant, the inclination and node as typed.
matem::TOrbitElements ElementsForState(const TCompletedElements& completed, double iDeg, double omegaDeg);

// The completed elements to the absolute-frame state vector.
TScreenState ElementsToState(const TCompletedElements& completed, double iDeg, double omegaDeg);

// The typed elements, completed by `modes`, to the state vector.
TScreenState ElementsToState(const TInputModes& modes, double earthRadiusKm, const TTypedElements& typed);

// The orbit panel's elements as the conversion from a state vector gives
// them: km, degrees, heights over the sphere of radius `earthRadiusKm`.
struct TScreenElements {
  double A = 0.0, e = 0.0, i = 0.0, omega = 0.0, niu = 0.0, w = 0.0;
  double Ha = 0.0, Hp = 0.0, Eniu = 0.0, u = 0.0;
};

// Angles to degrees by dividing by the degree constant: this conversion's
// results are defined that way (the other conversions multiply by degrees per
// radian; the two give different last digits).
TScreenElements StateToElements(const TScreenState& absolute, double earthRadiusKm);

// The same for `count` states at once, through matem's vector kernel
// (matem/ElementsBlock.h): for each state whether it is clean, its elements
// then the very ones StateToElements gives. A state that is not clean (one
// StateToElements raises for, or forms with its guarded formulas) has
// unspecified elements here: give it to StateToElements.
void StateToElementsBlock(const TScreenState* absolute, std::size_t count, double earthRadiusKm, TScreenElements* out,
                          bool* clean);

}  // namespace conversions
