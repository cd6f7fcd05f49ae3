#include "iau/TimeScales.h"

#include "iau/IauError.h"

#include <erfa.h>

#include <cmath>

namespace iau {
namespace {

// UTC begins in 1960; ERFA's table gives zero before it and calls it only dubious.
constexpr int kFirstUtcYear = 1960;
// From 1972 TAI - UTC changes only by whole leap seconds at 0h.
constexpr int kFirstYearWithoutDrift = 1972;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kTtMinusTai = 32.184;  // s

struct TCalendarDay {
  int year, month, day;
  double fraction;
};

TCalendarDay DayOf(TUtc utc) {
  TCalendarDay d{};
  if (!std::isfinite(utc.jd.jd1) || !std::isfinite(utc.jd.jd2)) throw TIauError({EIauReason::UtcNotANumber, {}});
  if (eraJd2cal(utc.jd.jd1, utc.jd.jd2, &d.year, &d.month, &d.day, &d.fraction) != 0)
    throw TIauError({EIauReason::OutsideCalendar, {utc.jd.jd1 + utc.jd.jd2}});
  if (d.year < kFirstUtcYear) throw TIauError({EIauReason::UtcBefore1960, {d.year}});
  return d;
}

}  // namespace

TUtc UtcFromCalendar(int year, int month, int day, int hour, int minute, double seconds) {
  if (year < kFirstUtcYear) throw TIauError({EIauReason::UtcBefore1960, {year}});
  if (!std::isfinite(seconds)) throw TIauError({EIauReason::UtcSecondsNotANumber, {}});
  TUtc utc;
  const int status = eraDtf2d("UTC", year, month, day, hour, minute, seconds, &utc.jd.jd1, &utc.jd.jd2);
  // Negative: an impossible field; 2 or 3: a time past the end of the day
  // (a second 60 on a day without a leap second). 1 is only a dubious year,
  // which TimeScalesOf reports.
  if (status < 0 || status >= 2)
    throw TIauError({EIauReason::NotAValidUtcDate, {year, month, day, hour, minute, seconds}});
  return utc;
}

TUtc TUtcCalendar::At(int year, int month, int day, int hour, int minute, double seconds) {
  constexpr int kLastHour = 23, kLastMinute = 59;
  constexpr double kSecondsPerMinute = 60.0;
  if (year != year_ || month != month_ || day != day_ || daySeconds_ == 0.0) {
    // The first row of a day, and every impossible one, as eraDtf2d takes it.
    const TUtc utc = UtcFromCalendar(year, month, day, hour, minute, seconds);
    // The day's start and length depend on the day alone: the last day any
    // calendar of this thread formed serves the next that meets it (a call
    // of one row makes a calendar of its own).
    thread_local TUtcCalendar last;
    if (last.daySeconds_ != 0.0 && last.year_ == year && last.month_ == month && last.day_ == day) {
      *this = last;
      return utc;
    }
    const TUtc noon = UtcFromCalendar(year, month, day, 12, 0, 0.0);
    year_ = year, month_ = month, day_ = day;
    dayJd_ = noon.jd.jd1;
    // eraDtf2d's day: 86400 s plus the leap second at its end, if any.
    double dat0 = 0.0, dat12 = 0.0, dat24 = 0.0;
    int y2 = 0, m2 = 0, d2 = 0;
    double fraction = 0.0;
    daySeconds_ = 0.0;
    if (eraDat(year, month, day, 0.0, &dat0) < 0 || eraDat(year, month, day, 0.5, &dat12) < 0 ||
        eraJd2cal(dayJd_, 1.5, &y2, &m2, &d2, &fraction) != 0 || eraDat(y2, m2, d2, 0.0, &dat24) < 0)
      return utc;
    daySeconds_ = kSecondsPerDay + (dat24 - (2.0 * dat12 - dat0));
    last = *this;
    return utc;
  }
  const double limit =
      kSecondsPerMinute + (hour == kLastHour && minute == kLastMinute ? daySeconds_ - kSecondsPerDay : 0.0);
  if (hour < 0 || hour > kLastHour || minute < 0 || minute > kLastMinute || !(seconds >= 0.0 && seconds < limit))
    return UtcFromCalendar(year, month, day, hour, minute, seconds);  // its error
  return {{dayJd_, (kSecondsPerMinute * static_cast<double>(60 * hour + minute) + seconds) / daySeconds_}};
}

double LeapSecondsAt(TUtc utc) {
  const TCalendarDay d = DayOf(utc);
  double dat = 0.0;
  if (eraDat(d.year, d.month, d.day, d.fraction, &dat) < 0) throw TIauError({EIauReason::NoTaiMinusUtc, {}});
  return dat;
}

TTimeScales TimeScalesOf(TUtc utc, double dut1Seconds) {
  DayOf(utc);  // the range tests
  TTimeScales t;
  t.utc = utc;
  TJulianDate tai;
  const int utcStatus = eraUtctai(utc.jd.jd1, utc.jd.jd2, &tai.jd1, &tai.jd2);
  if (utcStatus < 0) throw TIauError({EIauReason::ErfaCannotTakeUtc, {}});
  eraTaitt(tai.jd1, tai.jd2, &t.tt.jd1, &t.tt.jd2);
  if (eraUtcut1(utc.jd.jd1, utc.jd.jd2, dut1Seconds, &t.ut1.jd1, &t.ut1.jd2) < 0)
    throw TIauError({EIauReason::ErfaCannotTakeUtc, {}});
  // Past the years before 1960 (refused above) the only dubious dates are
  // those beyond the table's reach.
  t.leapSecondsUnsure = utcStatus == 1;
  return t;
}

TTimeScales TTimeScaleCache::At(TUtc utc, double dut1Seconds) {
  const double approximate = utc.jd.jd1 + utc.jd.jd2;
  if (!plainDay_ || !(approximate >= dayStart_ && approximate < dayStart_ + 1.0)) {
    Refresh(utc);
    if (!plainDay_) return TimeScalesOf(utc, dut1Seconds);
  }
  TTimeScales t;
  t.utc = utc;
  t.tt = {utc.jd.jd1, utc.jd.jd2 + ttMinusUtc_};
  t.ut1 = {utc.jd.jd1, utc.jd.jd2 + dut1Seconds / kSecondsPerDay};
  t.leapSecondsUnsure = leapSecondsUnsure_;
  return t;
}

std::optional<double> TTimeScaleCache::PlainDayLeapSeconds(TUtc utc) {
  const double approximate = utc.jd.jd1 + utc.jd.jd2;
  if (!plainDay_ || !(approximate >= dayStart_ && approximate < dayStart_ + 1.0)) Refresh(utc);
  if (!plainDay_ || !(approximate >= dayStart_ && approximate < dayStart_ + 1.0)) return std::nullopt;
  return taiMinusUtc_;
}

void TTimeScaleCache::Refresh(TUtc utc) {
  const TCalendarDay d = DayOf(utc);
  // What follows depends on the day alone: the last day any cache of this
  // thread looked up serves the next that meets it.
  struct TLastDay {
    int year = 0, month = 0, day = 0;
    bool kept = false;
    TTimeScaleCache cache;
  };
  thread_local TLastDay last;
  if (last.kept && last.year == d.year && last.month == d.month && last.day == d.day) {
    *this = last.cache;
    return;
  }
  LookUp(d.year, d.month, d.day);
  last = {d.year, d.month, d.day, true, *this};
}

void TTimeScaleCache::LookUp(int year, int month, int day) {
  plainDay_ = false;
  double dayJd0 = 0.0, dayMjd = 0.0;
  eraCal2jd(year, month, day, &dayJd0, &dayMjd);
  dayStart_ = dayJd0 + dayMjd;
  double dat[3] = {0.0, 0.0, 0.0};
  int status = 0;
  for (int k = 0; k < 3; ++k) {
    TCalendarDay n{};
    if (eraJd2cal(dayStart_, k - 1.0, &n.year, &n.month, &n.day, &n.fraction) != 0) return;
    const int j = eraDat(n.year, n.month, n.day, 0.0, &dat[k]);
    if (j < 0) return;
    if (k == 1) status = j;
  }
  if (year < kFirstYearWithoutDrift || dat[0] != dat[1] || dat[1] != dat[2]) return;
  ttMinusUtc_ = (dat[1] + kTtMinusTai) / kSecondsPerDay;
  taiMinusUtc_ = dat[1];
  leapSecondsUnsure_ = status == 1;
  plainDay_ = true;
}

}  // namespace iau
