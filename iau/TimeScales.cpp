#include "iau/TimeScales.h"

#include "iau/IauError.h"

#include <erfa.h>

#include <cstdio>
#include <string>

namespace iau {
namespace {

// UTC begins in 1960; ERFA's table gives zero before it and calls it only dubious.
constexpr int kFirstUtcYear = 1960;

struct TCalendarDay {
  int year, month, day;
  double fraction;
};

TCalendarDay DayOf(TUtc utc) {
  TCalendarDay d{};
  if (eraJd2cal(utc.jd.jd1, utc.jd.jd2, &d.year, &d.month, &d.day, &d.fraction) != 0)
    throw TIauError("the date is outside the range of the calendar (Julian date " +
                    std::to_string(utc.jd.jd1 + utc.jd.jd2) + ")");
  if (d.year < kFirstUtcYear)
    throw TIauError("UTC is defined from 1960 on; the date is in " + std::to_string(d.year));
  return d;
}

}  // namespace

TUtc UtcFromCalendar(int year, int month, int day, int hour, int minute, double seconds) {
  if (year < kFirstUtcYear) throw TIauError("UTC is defined from 1960 on; the date is in " + std::to_string(year));
  TUtc utc;
  const int status = eraDtf2d("UTC", year, month, day, hour, minute, seconds, &utc.jd.jd1, &utc.jd.jd2);
  // Negative: an impossible field; 2 or 3: a time past the end of the day
  // (a second 60 on a day without a leap second). 1 is only a dubious year,
  // which TimeScalesOf reports.
  if (status < 0 || status >= 2) {
    char text[96];
    std::snprintf(text, sizeof text, "not a valid UTC date and time: %04d-%02d-%02d %02d:%02d:%g", year, month, day,
                  hour, minute, seconds);
    throw TIauError(text);
  }
  return utc;
}

double LeapSecondsOfDay(TUtc utc) {
  const TCalendarDay d = DayOf(utc);
  double dat = 0.0;
  if (eraDat(d.year, d.month, d.day, 0.0, &dat) < 0) throw TIauError("ERFA has no TAI - UTC for the date");
  return dat;
}

TTimeScales TimeScalesOf(TUtc utc, double dut1Seconds) {
  DayOf(utc);  // the range tests
  TTimeScales t;
  t.utc = utc;
  TJulianDate tai;
  const int utcStatus = eraUtctai(utc.jd.jd1, utc.jd.jd2, &tai.jd1, &tai.jd2);
  if (utcStatus < 0) throw TIauError("ERFA cannot take the UTC date");
  eraTaitt(tai.jd1, tai.jd2, &t.tt.jd1, &t.tt.jd2);
  if (eraUtcut1(utc.jd.jd1, utc.jd.jd2, dut1Seconds, &t.ut1.jd1, &t.ut1.jd2) < 0)
    throw TIauError("ERFA cannot take the UTC date");
  // Past the years before 1960 (refused above) the only dubious dates are
  // those beyond the table's reach.
  t.leapSecondsUnsure = utcStatus == 1;
  return t;
}

}  // namespace iau
