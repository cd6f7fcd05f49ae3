#pragma once
// The absolute frame and the Greenwich frozen frame ("ГИСК").
//
// The frozen frame is the Greenwich rotating frame of the moment of freezing,
// fixed in inertial space; its velocities are inertial. Its axes are the
// Greenwich axes of the current moment turned back about Z by the angle the
// Earth has turned since the freezing, w T (w = kEarthRotationRate, T the
// time since freezing in seconds: negative for a frame frozen later, any
// value accepted). The conversion passes through the Greenwich rotating frame
// of the current moment, whose sidereal angle is `angle`; on the whole it is
// one rotation about Z by S - w T, applied alike to position and velocity.

#include "matem/Kepler.h"
#include "matem/Sidereal.h"

namespace frames {

// Through the Greenwich frame: rG, vG as AbsoluteToGreenwich gives them;
// v'' = vG + w x rG; then rI = R2^-1 rG, vI = R2^-1 v'', R2 = RotationZ(w T).
matem::TStateVector AbsoluteToFrozen(const matem::TSiderealAngle& angle, double sinceFreezing,
                                     const matem::TStateVector& absolute);

// The same chain backwards: rG = R2 rI, vG = R2 vI - w x rG, then back to the
// absolute frame as GreenwichToAbsolute does.
matem::TStateVector FrozenToAbsolute(const matem::TSiderealAngle& angle, double sinceFreezing,
                                     const matem::TStateVector& frozen);

}  // namespace frames
