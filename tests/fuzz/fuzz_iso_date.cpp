// Fuzz target: the ISO 8601 date reader, rows::ParseIsoDate.
//
// Checked: a date read has its fields within their ranges (the day within
// its month, second 60 only at 23:59) and reads the same again when written
// back in the basic form; a refusal names a place inside the text, or just
// after it, and a reason.

#include "rows/IsoDate.h"
#include "rows/RowFaultText.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsLeapYear(double y) {
  const double r4 = std::fmod(y, 4.0), r100 = std::fmod(y, 100.0), r400 = std::fmod(y, 400.0);
  return (r4 == 0 && r100 != 0) || r400 == 0;
}

int DaysIn(double year, double month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[static_cast<int>(month) - 1];
}

bool Whole(double x) { return x == std::floor(x); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto parsed = rows::ParseIsoDate(text);
  if (const auto* e = std::get_if<rows::TDateError>(&parsed)) {
    Require(e->offset <= text.size());
    Require(!rows::DateReasonText(*e, rows::EnglishWording()).empty());
    return 0;
  }
  const matem::TCalendarTime d = std::get<matem::TCalendarTime>(parsed);
  Require(Whole(d.year) && std::fabs(d.year) <= 99999999);
  Require(Whole(d.month) && d.month >= 1 && d.month <= 12);
  Require(Whole(d.day) && d.day >= 1 && d.day <= DaysIn(d.year, d.month));
  Require(Whole(d.hour) && d.hour >= 0 && d.hour <= 23);
  Require(Whole(d.minute) && d.minute >= 0 && d.minute <= 59);
  Require(d.second >= 0 && d.second < 61);
  if (d.second >= 60) Require(d.hour == 23 && d.minute == 59);

  // Written back with whole seconds: the same day and time of day.
  char again[64];
  const int n = std::snprintf(again, sizeof again, "%s%04.0f-%02.0f-%02.0fT%02.0f:%02.0f:%02.0f",
                              d.year < 0 || d.year > 9999 ? (d.year < 0 ? "-" : "+") : "", std::fabs(d.year), d.month,
                              d.day, d.hour, d.minute, std::floor(d.second));
  Require(n > 0 && static_cast<std::size_t>(n) < sizeof again);
  const auto reread = rows::ParseIsoDate(std::string_view(again, static_cast<std::size_t>(n)));
  Require(std::holds_alternative<matem::TCalendarTime>(reread));
  const matem::TCalendarTime r = std::get<matem::TCalendarTime>(reread);
  Require(r.year == d.year && r.month == d.month && r.day == d.day && r.hour == d.hour && r.minute == d.minute &&
          r.second == std::floor(d.second));
  return 0;
}
