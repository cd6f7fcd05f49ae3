#pragma once
// TEME, the true equator, mean equinox frame of SGP4's output, and the ITRS.
//
// TEME's X axis is the mean equinox of date on the true equator: it lies the
// equation of the equinoxes from the true equinox, so the Greenwich mean
// sidereal time of 1982 (GMST82, of UT1) turns it into the pseudo-Earth-fixed
// frame (PEF) directly, and polar motion (with s') into the ITRS:
//
//   [ITRS] = W R3(GMST82) [TEME]
//
// as in Vallado et al., "Revisiting Spacetrack Report #3" (2006). The
// velocity term uses the rate of GMST82 itself, times dUT1/dt from the EOP.
// TEME <-> GCRS goes through the ITRS (TIauFrames).

#include "iau/EopValues.h"
#include "iau/State.h"
#include "iau/TimeScales.h"

namespace iau {

struct TTemeRotation {
  TRotation temeToPef;  // R3(GMST82)
  TRotation pefToItrs;  // W
  double omega = 0.0;   // rad/s
};

TTemeRotation TemeRotationOf(const TTimeScales& t, const TEopValues& eop);

// d GMST82 / d UT1 at the UT1 date, rad/s.
double Gmst82Rate(TJulianDate ut1);

TState TemeToItrs(const TTemeRotation& rotation, const TState& teme);
TState ItrsToTeme(const TTemeRotation& rotation, const TState& itrs);

}  // namespace iau
