#pragma once
// Where each row's date comes from, and the date panel's six values of one
// row: one date for every row, numpy datetime64 ticks, the panel's six
// fields per row, or ISO 8601 text read by the rows' date reader.
//
// No Python here: the module hands over pointers into the arrays it holds.

#include "matem/JulianDate.h"
#include "rows/RowFault.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace pyorbconv {

// The datetime64 units the module hands over; coarser and finer units are
// brought to one of these first.
enum class ETickUnit { Day, Second, Milli, Micro, Nano };

struct TRowDates {
  enum class EKind { None, One, Ticks, Panel, Text } kind = EKind::None;
  matem::TCalendarTime one;             // One
  const std::int64_t* ticks = nullptr;  // Ticks: since 1970-01-01T00:00, UT
  ETickUnit unit = ETickUnit::Day;
  const double* panel = nullptr;  // Panel: six values per row
  const char* text = nullptr;     // Text: fixed-width items, NUL-padded
  std::size_t itemBytes = 0;
  bool ucs4 = false;  // items of 4-byte code points (numpy 'U'), else bytes ('S')
};

// Remembers the last day decoded, so that rows of one day share the work.
struct TDayMemo {
  bool valid = false;
  ETickUnit unit = ETickUnit::Day;
  std::int64_t dayStart = 0;  // the day's first tick
  double year = 0.0, month = 0.0, day = 0.0;
};

// The date of `row` into `date`, or false and the fault (a bad date).
bool DateOfRow(const TRowDates& dates, std::size_t row, matem::TCalendarTime& date, rows::TRowFault& fault,
               TDayMemo& memo);

// The date of datetime64 `ticks`: the six values the batch reader gives for
// the ISO text of the same instant. False for NaT and for years the reader
// refuses.
bool DateOfTicks(std::int64_t ticks, ETickUnit unit, matem::TCalendarTime& date, rows::TRowFault& fault,
                 TDayMemo& memo);

}  // namespace pyorbconv
