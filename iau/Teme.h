#pragma once
// TEME, the true equator, mean equinox frame of SGP4's output, and the ITRS.
//
// TEME's X axis is the mean equinox of date on the true equator: it lies the
// equation of the equinoxes from the true equinox, so the Greenwich mean
// sidereal time of 1982 (GMST82, of UT1) turns it into the pseudo-Earth-fixed
// frame (PEF) directly, and polar motion into the ITRS:
//
//   [ITRS] = W R3(GMST82) [TEME],   W = eraPom00(xp, yp, 0)
//
// as in Vallado et al., "Revisiting Spacetrack Report #3" (2006), whose W
// has no TIO locator s' (it belongs to the CIO-based chain; -47 uas a
// century, 1 cm at GEO by 2100). Astropy's TEME follows the same paper. The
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
