#pragma once
// ISO 8601 calendar date and time of day, UT, into the date panel's six
// values.
//
// Accepted: YYYY-MM-DD, optionally followed by "T" and hh:mm, hh:mm:ss or
// hh:mm:ss.fff (any number of decimals), optionally ending in "Z"; "t" and
// "z" stand for "T" and "Z", as RFC 3339 allows. The year
// has four digits, or a sign and four or more (the expanded form, -0001 is
// the year 2 BC). Ranges are checked: month 1-12, day within its month of the
// proleptic Gregorian calendar, hour 0-23, minute 0-59, second below 60, or
// 60 at 23:59 (a leap second, taken as the window takes second 60 of that
// minute). A time-zone offset is refused: the dates are UT. The second is
// read with the numeric field's reader, so "00.25" gives the double a field
// typed "00.25" gives.

#include "matem/JulianDate.h"
#include "rows/DateReason.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace rows {


std::variant<matem::TCalendarTime, TDateError> ParseIsoDate(std::string_view text);

}  // namespace rows
