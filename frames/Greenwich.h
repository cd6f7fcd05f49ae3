#pragma once
// The absolute frame and the Greenwich rotating frame ("ГВСК").
//
// The two frames differ by one rotation about the common Z axis through the
// Greenwich mean sidereal angle S (matem/Sidereal.h): rG = RotationZ(S) r.
// Greenwich velocities are relative to the rotating Earth, so the Earth's
// rotation w x r (w = kEarthRotationRate along +Z) is taken off in absolute
// axes before turning, and put back in absolute axes after turning back. No
// equation of the equinoxes, no polar motion, the time taken as UT as typed.
//
// Latitude, longitude and height of a Greenwich position: Spherical.h.

#include "matem/Kepler.h"
#include "matem/Sidereal.h"

namespace frames {

// rG = R r, vG = R (v - w x r), R = RotationZ(S).
matem::TStateVector AbsoluteToGreenwich(const matem::TSiderealAngle& angle, const matem::TStateVector& absolute);

// r = R^-1 rG, v = R^-1 vG + w x r, the inverse formed by cofactors.
matem::TStateVector GreenwichToAbsolute(const matem::TSiderealAngle& angle, const matem::TStateVector& greenwich);

namespace detail {
// The same two conversions without the range test of the result, for the
// frozen frame, which passes through the Greenwich frame.
matem::TStateVector RotatingFromAbsolute(double S, const matem::TStateVector& absolute);
matem::TStateVector AbsoluteFromRotating(double S, const matem::TStateVector& greenwich);
}  // namespace detail

}  // namespace frames
