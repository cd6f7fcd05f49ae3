#pragma once
// The time scales of the IAU frames. An instant is given in UTC; TT follows
// from it by ERFA's leap-second table (TAI = UTC + leap seconds, TT = TAI +
// 32.184 s), UT1 = UTC + dUT1 from the Earth orientation data.
//
// Dates are two-part Julian dates as ERFA keeps them (jd1 + jd2, the day in
// jd1, the fraction in jd2), which keeps the time of day to about 10 ns. A
// UTC "Julian date" on a day that ends with a leap second stretches that day
// to 86401 s, as in ERFA.

namespace iau {

struct TJulianDate {
  double jd1 = 0.0;
  double jd2 = 0.0;
};

struct TUtc {
  TJulianDate jd;
};

// The UTC instant of a calendar date and time; `seconds` may reach 60.999...
// on a day that ends with a leap second. Throws TIauError for an impossible
// date or time, and for a date before 1960, where UTC is not defined.
TUtc UtcFromCalendar(int year, int month, int day, int hour, int minute, double seconds);

// TAI - UTC in seconds at 0h UTC of the instant's day, from ERFA's table.
double LeapSecondsOfDay(TUtc utc);

// The instant in the three scales.
struct TTimeScales {
  TUtc utc;
  TJulianDate tt;
  TJulianDate ut1;
  // The date lies more than five years past the last year ERFA's
  // leap-second table knows: a leap second announced since would be missing.
  bool leapSecondsUnsure = false;
};

// Throws TIauError for a date before 1960 or one ERFA cannot take.
TTimeScales TimeScalesOf(TUtc utc, double dut1Seconds);

// The modified Julian date of the instant, UTC (days).
inline double ModifiedJulianDate(TUtc utc) { return (utc.jd.jd1 - 2400000.5) + utc.jd.jd2; }

}  // namespace iau
