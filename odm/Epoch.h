#pragma once
// The epochs of an orbit data message: calendar dates
// `1998-12-18T14:28:15.1172` and day-of-year dates `2007-064T10:34:41.4264`,
// with an optional trailing `Z`. The text is kept for writing back; the date
// is a Julian date in two parts in the message's own TIME_SYSTEM (no time
// system is converted here).
//
// No Qt here.

#include <optional>
#include <string>
#include <string_view>

namespace odm {

struct TJulianDate {
  double day = 0;       // the Julian date of the day's 0h (an integer and a half)
  double fraction = 0;  // of the day, from 0h: hours, minutes and seconds / 86400
};

// The Julian date of `text`; nothing when it is not an epoch of the standard
// or not a date of the Gregorian calendar. Seconds up to 60.999... are read
// (60 only at 23:59, a leap second: its fraction of the day then passes 1
// by less than 1/86400, and the date stays on its own day).
std::optional<TJulianDate> ReadEpoch(std::string_view text);

// The present instant, UTC, as a message's CREATION_DATE: `YYYY-MM-DDThh:mm:ss`.
std::string CreationDateNow();

}  // namespace odm
