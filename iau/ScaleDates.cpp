#include "iau/ScaleDates.h"

#include "iau/IauError.h"

#include <erfa.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace iau {
namespace {

constexpr double kSecondsPerDay = 86400.0;
constexpr int kFirstUtcYear = 1960;
constexpr int kUt1Steps = 3;

struct TScaleName {
  ETimeScale scale;
  std::string_view name;
  const char* erfa;  // the scale as eraDtf2d names it
  const char* text;  // as messages name it
};

constexpr std::array<TScaleName, 5> kNames{{
    {ETimeScale::Utc, "utc", "UTC", "UTC"},
    {ETimeScale::Tt, "tt", "TT", "TT"},
    {ETimeScale::Tai, "tai", "TAI", "TAI"},
    // GPS days are as long as TAI's: no leap seconds.
    {ETimeScale::Gps, "gps", "TAI", "GPS"},
    {ETimeScale::Ut1, "ut1", "UT1", "UT1"},
}};

const TScaleName& NameOf(ETimeScale scale) { return kNames[static_cast<std::size_t>(scale)]; }

TUtc UtcOfTai(TJulianDate tai) {
  TUtc utc;
  if (eraTaiutc(tai.jd1, tai.jd2, &utc.jd.jd1, &utc.jd.jd2) < 0) throw TIauError({EIauReason::ErfaCannotTakeUtc, {}});
  return utc;
}

}  // namespace

std::string_view TimeScaleName(ETimeScale scale) { return NameOf(scale).name; }

std::optional<ETimeScale> TimeScaleNamed(std::string_view name) {
  for (const TScaleName& n : kNames) {
    if (n.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size(); ++k) {
      const char c = name[k] >= 'A' && name[k] <= 'Z' ? static_cast<char>(name[k] - 'A' + 'a') : name[k];
      same = same && c == n.name[k];
    }
    if (same) return n.scale;
  }
  return std::nullopt;
}

TJulianDate JulianDateInScale(ETimeScale scale, int year, int month, int day, int hour, int minute, double seconds) {
  if (scale == ETimeScale::Utc) return UtcFromCalendar(year, month, day, hour, minute, seconds).jd;
  if (year < kFirstUtcYear) throw TIauError({EIauReason::UtcBefore1960, {year}});
  if (!std::isfinite(seconds)) throw TIauError({EIauReason::UtcSecondsNotANumber, {}});
  TJulianDate date;
  const int status = eraDtf2d(NameOf(scale).erfa, year, month, day, hour, minute, seconds, &date.jd1, &date.jd2);
  // Negative: an impossible field; 2: a second 60 or more, which outside UTC
  // no day has; 1 is only a dubious year.
  if (status < 0 || status >= 2)
    throw TIauError(
        {EIauReason::NotAValidDateInScale, {std::string(NameOf(scale).text), year, month, day, hour, minute, seconds}});
  return date;
}

TUtc UtcOfDate(ETimeScale scale, TJulianDate date, const TEarthOrientation& eop) {
  if (!std::isfinite(date.jd1) || !std::isfinite(date.jd2)) throw TIauError({EIauReason::UtcNotANumber, {}});
  switch (scale) {
    case ETimeScale::Utc: return {date};
    case ETimeScale::Tai: return UtcOfTai(date);
    case ETimeScale::Gps: return UtcOfTai({date.jd1, date.jd2 + kTaiMinusGps / kSecondsPerDay});
    case ETimeScale::Tt: {
      TJulianDate tai;
      eraTttai(date.jd1, date.jd2, &tai.jd1, &tai.jd2);
      return UtcOfTai(tai);
    }
    case ETimeScale::Ut1: {
      TUtc utc{date};
      for (int step = 0; step < kUt1Steps; ++step) {
        const double dut1 = eop.At(utc).dut1;
        if (eraUt1utc(date.jd1, date.jd2, dut1, &utc.jd.jd1, &utc.jd.jd2) < 0)
          throw TIauError({EIauReason::ErfaCannotTakeUtc, {}});
      }
      return utc;
    }
  }
  return {date};
}

TDateFields DateInScale(ETimeScale scale, TUtc utc, const TEarthOrientation& eop, int decimals) {
  TJulianDate date = utc.jd;
  const auto fail = [] { throw TIauError({EIauReason::ErfaCannotTakeUtc, {}}); };
  switch (scale) {
    case ETimeScale::Utc: break;
    case ETimeScale::Tai:
    case ETimeScale::Gps:
    case ETimeScale::Tt:
      if (eraUtctai(utc.jd.jd1, utc.jd.jd2, &date.jd1, &date.jd2) < 0) fail();
      if (scale == ETimeScale::Gps) date.jd2 -= kTaiMinusGps / kSecondsPerDay;
      if (scale == ETimeScale::Tt) {
        const TJulianDate tai = date;
        eraTaitt(tai.jd1, tai.jd2, &date.jd1, &date.jd2);
      }
      break;
    case ETimeScale::Ut1:
      if (eraUtcut1(utc.jd.jd1, utc.jd.jd2, eop.At(utc).dut1, &date.jd1, &date.jd2) < 0) fail();
      break;
  }
  TDateFields f;
  f.decimals = std::clamp(decimals, 0, kMaxDateDecimals);
  std::array<int, 4> hmsf{};
  // eraD2dtf takes its fraction as an int: nine digits fit.
  if (eraD2dtf(scale == ETimeScale::Utc ? "UTC" : "TAI", f.decimals, date.jd1, date.jd2, &f.year, &f.month, &f.day,
               hmsf.data()) < 0)
    fail();
  f.hour = hmsf[0];
  f.minute = hmsf[1];
  f.second = hmsf[2];
  f.fraction = hmsf[3];
  return f;
}

}  // namespace iau
