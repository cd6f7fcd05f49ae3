#pragma once
// Days of the proleptic Gregorian calendar counted from 1970-01-01, and
// back: H. Hinnant's days_from_civil and civil_from_days, exact in integers.
// The way back takes the shift to 0000-03-01 on whole 400-year eras, so that
// no day count a datetime64 holds overflows.

#include <cstdint>

namespace matem {

struct TCivilDate {
  std::int64_t year = 1970;
  int month = 1;
  int day = 1;
};

constexpr std::int64_t DaysFromCivil(std::int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const std::int64_t yoe = year - era * 400;
  const std::int64_t doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

constexpr TCivilDate CivilFromDays(std::int64_t days) {
  constexpr std::int64_t kDaysPerEra = 146097;
  constexpr std::int64_t kShiftDays = 135080;  // 1970-01-01 less 0000-03-01, less 4 eras
  constexpr std::int64_t kShiftEras = 4;
  std::int64_t era = days / kDaysPerEra;
  if (days % kDaysPerEra != 0 && days < 0) --era;
  std::int64_t doe = days - era * kDaysPerEra + kShiftDays;
  if (doe >= kDaysPerEra) doe -= kDaysPerEra, ++era;
  era += kShiftEras;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  TCivilDate date;
  date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = yoe + era * 400 + (date.month <= 2 ? 1 : 0);
  return date;
}

static_assert(DaysFromCivil(1970, 1, 1) == 0 && DaysFromCivil(2000, 3, 1) == 11017);
static_assert(CivilFromDays(11017).year == 2000 && CivilFromDays(11017).month == 3 && CivilFromDays(-1).day == 31);

}  // namespace matem
