#pragma once
// Julian date at 0h UT of a calendar date, and the epoch time in Julian
// centuries since J2000.0.
//
// Both always refer to 0h UT of the date: the time of day enters only the
// sidereal angle (Sidereal.h).

namespace matem {

// The date panel's six values, as typed. Not validated.
struct TCalendarTime {
  double year = 0.0;
  double month = 0.0;
  double day = 0.0;
  double hour = 0.0;
  double minute = 0.0;
  double second = 0.0;
};

// Julian date at 0h UT of year/month/day, proleptic Gregorian calendar.
// Year and month are truncated toward zero to 32-bit integers (the caller
// keeps them within that range, see FitsJulianDateRange); the day keeps its
// fraction. Days counted from noon, so a date at 0h ends in .5.
double JulianDate0(TCalendarTime date);

// (jd - 2451545.0) / 36525, Julian centuries since J2000.0.
double CenturiesSinceJ2000(double jd);

// True when year and month truncate to 32-bit signed integers, the range
// within which JulianDate0 is defined.
bool FitsJulianDateRange(TCalendarTime date);

// Raises fault::EFloatFault (invalid operation: the conversion to an integer has no
// value) at the place whose words give the range, when year or month lies
// outside it.
// Every caller that takes a date from the user checks it first.
void RequireJulianDateRange(TCalendarTime date);

}  // namespace matem
