#pragma once
// Why a date did not read: a code, worded by each front end at its edge
// (rows/RowFaultText.h gives the English forms).

#include <cstddef>
#include <string>

namespace rows {

enum class EDateReason {
  NotIsoForm,  // not YYYY-MM-DD[Thh:mm[:ss[.fff]]][Z]
  YearOutOfRange,
  SignedYearDigits,  // a signed year of fewer than four digits
  MonthOutOfRange,
  DayOutOfRange,  // `month` names the year and month, "2023-02"
  HourOutOfRange,
  MinuteOutOfRange,
  DigitsAfterPoint,  // a decimal point with no digits after it
  SecondOutOfRange,
  SecondSixtyNotAtEnd,  // second 60 anywhere but 23:59
  TimeZoneOffset,       // +hh:mm or -hh:mm after the time
  NotATime,             // a missing value (numpy's NaT)
};

struct TDateError {
  std::size_t offset = 0;  // where in the text the fault lies
  EDateReason reason = EDateReason::NotIsoForm;
  std::string month;  // DayOutOfRange: the year and month as written
};

}  // namespace rows
