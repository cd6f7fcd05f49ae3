#pragma once
// The date panel and the frame pages in screen units: the Julian date, the
// precession-nutation matrix of the date, and state vectors between the
// absolute frame and the J2000, Greenwich rotating and Greenwich frozen
// frames (frames/Frames.h defines the frames).
//
// Faults are those of the numeric routines (fault::EFloatFault, domain errors
// through fault/DomainError.h); a result is not checked for finiteness here.

#include "conversions/ScreenState.h"
#include "matem/JulianDate.h"
#include "matem/Sidereal.h"
#include "matem/Vector.h"

namespace conversions {

struct TJulianDate {
  double jd = 0.0;  // Julian date at 0h UT, days
  double T = 0.0;   // Julian centuries since J2000.0
};

// After the range check the window's date button makes.
TJulianDate JulianDateOfDay(const matem::TCalendarTime& date);

// The precession-nutation matrix of 0h UT of the date.
matem::TMatrix PrecessionNutationOfDay(const matem::TCalendarTime& date);

TScreenState AbsoluteToJ2000(const matem::TMatrix& pn, const TScreenState& absolute);
// With the inverse of `pn` formed once (matem::InverseByCofactors): the same
// digits, for a front end that converts many rows of one date.
TScreenState AbsoluteToJ2000(const matem::TMatrix& pn, const matem::TMatrix& pnInverse, const TScreenState& absolute);
TScreenState J2000ToAbsolute(const matem::TMatrix& pn, const TScreenState& j2000);

// The Greenwich mean sidereal angle of the date and time of day.
matem::TSiderealAngle SiderealAngleOfDate(const matem::TCalendarTime& date);

// Where a Greenwich position lies over the sphere: degrees, and km.
struct TScreenPlace {
  double latitude = 0.0;
  double longitude = 0.0;
  double height = 0.0;
};

// The Greenwich state as shown, and its position in metres: the place is
// computed from the metres, not from the shown kilometres.
struct TGreenwichState {
  TScreenState shown;
  matem::TVector positionMetres;
};

TGreenwichState AbsoluteToGreenwichState(const matem::TSiderealAngle& angle, const TScreenState& absolute);

// Latitude and longitude of the position, and its height over the sphere of
// radius `earthRadiusKm`. A zero position has no latitude: the fault.
TScreenPlace PlaceOverSphere(const matem::TVector& greenwichMetres, double earthRadiusKm);

// Both steps: the Greenwich state, then the place.
struct TGreenwichOnScreen {
  TScreenState state;
  TScreenPlace place;
};
TGreenwichOnScreen AbsoluteToGreenwich(const matem::TSiderealAngle& angle, const TScreenState& absolute,
                                       double earthRadiusKm);

TScreenState GreenwichToAbsolute(const matem::TSiderealAngle& angle, const TScreenState& greenwich);

// `sinceFreezing` in seconds, as the window's field holds it.
TScreenState AbsoluteToFrozen(const matem::TSiderealAngle& angle, double sinceFreezing, const TScreenState& absolute);
TScreenState FrozenToAbsolute(const matem::TSiderealAngle& angle, double sinceFreezing, const TScreenState& frozen);

}  // namespace conversions
