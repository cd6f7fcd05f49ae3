#pragma once
// What the frames take from the date panel: the precession-nutation matrix
// and the Greenwich mean sidereal angle of a date and time.
//
// Both go through the Julian date at 0h UT (matem/JulianDate.h), which is
// defined only for a year and month that truncate to 32-bit integers. Outside
// that range these raise fault::EFloatFault (invalid operation: the conversion to an
// integer has no value) instead of computing with an undefined number.

#include "matem/JulianDate.h"
#include "matem/Sidereal.h"
#include "matem/Vector.h"

namespace frames {

// PN of 0h UT of the date, PrecessionNutationMatrix(CenturiesSinceJ2000(
// JulianDate0(date))): the time of day does not enter.
matem::TMatrix PrecessionNutationOfDate(matem::TCalendarTime date);

// SiderealAngle(date): S with its pieces S0 and F.
matem::TSiderealAngle SiderealAngleOfDate(matem::TCalendarTime date);

}  // namespace frames
