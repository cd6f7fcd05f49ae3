#pragma once
// The texts of the orbit data messages as the windows' rows and fields take
// them, changed as decimal texts so that no digit is lost on the way:
//
// - a number times a power of ten, its decimal point moved: the message's
//   km/s become the rows' and the fields' m/s ("7.546053290" gives
//   "7546.053290"), and back, exactly as the texts say them, with no
//   rounding of a binary product;
// - an epoch as a calendar date `YYYY-MM-DDThh:mm:ss.fff` (a day of the year
//   turned into its month and day, a trailing `Z` left out), the second's
//   digits as written;
// - an epoch of TAI, TT or GPS time as the UTC instant, by whole
//   milliseconds (32.184 s, 19 s) and the whole leap seconds of ERFA's table,
//   so that the digits of the second stay exact: from 1972, when UTC took
//   whole leap seconds; a TAI instant inside a leap second is 23:59:60.x UTC.
//
// No Qt here.

#include "odm/Epoch.h"
#include "odm/FrameMapping.h"
#include "text/DecimalPoint.h"

#include <optional>
#include <string>
#include <string_view>

namespace table {

// The decimal point moved and the exponent worked in, as text (text/DecimalPoint.h).
using text::PlainDecimal;
using text::ScaledDecimal;

// The date and time of an epoch, its second's fraction as written.
struct TEpochFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::string fraction;  // the digits after the point, "" for none
};

// An epoch of the standard (calendar or day of year, an optional `Z`);
// nothing for any other text.
std::optional<TEpochFields> ReadEpochFields(std::string_view epoch);

// `YYYY-MM-DDThh:mm:ss[.fraction]`.
std::string CalendarText(const TEpochFields& fields);

// The epoch of a date of six values (year to second, the first five whole),
// `YYYY-MM-DDThh:mm:ss[.fff]`, the second's digits its shortest text;
// nothing when a value is not whole or out of its range, or the second is
// not below 60 (61 at 23:59).
std::optional<std::string> EpochOfDate(double year, double month, double day, double hour, double minute,
                                       double second);

// The present instant, UTC, as a message's CREATION_DATE (odm/Epoch.h).
using odm::CreationDateNow;

// Why an epoch cannot be taken as UTC exactly.
enum class EUtcRefusal {
  None,
  Ut1,         // UT1 - UTC comes from Earth orientation data, not from a table
  Before1972,  // before 1972 TAI - UTC was not a whole number of seconds
  NotAnEpoch,
};

struct TUtcEpoch {
  TEpochFields utc;
  EUtcRefusal refusal = EUtcRefusal::None;
};

// The UTC date and time of an epoch of `scale` (UTC itself unchanged).
TUtcEpoch EpochAsUtc(std::string_view epoch, odm::ETimeScale scale);

}  // namespace table
