#pragma once
// The time scales of the IAU frames. An instant is given in UTC; TT follows
// from it by ERFA's leap-second table (TAI = UTC + leap seconds, TT = TAI +
// 32.184 s), UT1 = UTC + dUT1 from the Earth orientation data.
//
// Dates are two-part Julian dates as ERFA keeps them (jd1 + jd2, the day in
// jd1, the fraction in jd2), which keeps the time of day to about 10 ns. A
// UTC "Julian date" on a day that ends with a leap second stretches that day
// to 86401 s, as in ERFA.

#include <optional>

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

// UtcFromCalendar for rows in time order: keeps what eraDtf2d finds of the
// last day (its Julian date at 0h, its length, whether it ends with a leap
// second), so that a row of the same day costs one division. The same
// result to the bit; the same errors. Not safe to share between threads.
class TUtcCalendar {
public:
  TUtc At(int year, int month, int day, int hour, int minute, double seconds);

private:
  int year_ = 0, month_ = 0, day_ = 0;
  double dayJd_ = 0.0;       // JD at 0h
  double daySeconds_ = 0.0;  // 86400, or 86401 with a leap second at its end
};

// TAI - UTC in seconds at the instant, from ERFA's table. Before 1972 it
// drifts through the day; from 1972 it is that of 0h of the day.
double LeapSecondsAt(TUtc utc);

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

// TimeScalesOf for rows in time order: keeps TAI - UTC of the last UTC day,
// so that on a day with no leap second at its start or end (from 1972 on,
// where UTC no longer drifts) TT = UTC + TAI - UTC + 32.184 s and UT1 = UTC +
// dUT1 are sums, with no table look-up. Other days, and the first instant of
// each day, go through TimeScalesOf. The results agree with it to 1e-16 of a
// day. Not safe to share between threads.
class TTimeScaleCache {
public:
  TTimeScales At(TUtc utc, double dut1Seconds);
  // TAI - UTC of the instant's day when it is such a day (the value
  // LeapSecondsAt gives, to the bit); none otherwise.
  std::optional<double> PlainDayLeapSeconds(TUtc utc);

private:
  void Refresh(TUtc utc);
  void LookUp(int year, int month, int day);  // Refresh's look-up of a day

  double dayStart_ = 0.0;     // JD of 0h UTC of the kept day
  double ttMinusUtc_ = 0.0;   // days
  double taiMinusUtc_ = 0.0;  // s
  bool plainDay_ = false;     // the day and both neighbours share one TAI - UTC
  bool leapSecondsUnsure_ = false;
};

// The modified Julian date of the instant, UTC (days).
inline double ModifiedJulianDate(TUtc utc) { return (utc.jd.jd1 - 2400000.5) + utc.jd.jd2; }

}  // namespace iau
