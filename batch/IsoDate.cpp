/*
 * Reads a date-time from left to right with one position that each step moves past what it has
 * taken, and stops at the first fault, giving its byte offset and reason. Each field is
 * range-checked before a later step relies on it. The text may end after the date, the minutes or
 * the seconds, and whatever is left must be a single final Z.
 */
#include "batch/IsoDate.h"

#include "batch/RowText.h"
#include "text/WholeNumber.h"

#include <cstdint>

namespace batch {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The Gregorian rule for every year, also those before the calendar existed: 2000 is a leap year,
// 1900 is not, and year 0 is.
bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must already be known to lie in 1-12, as it indexes the table.
int DaysInMonth(std::int64_t year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads exactly `count` digits at `pos`.
bool ReadDigits(std::string_view text, std::size_t& pos, std::size_t count, int& value) {
  // On failure `pos` and `value` stay as they were. Callers ask for at most four digits, so the
  // sum cannot overflow.
  if (pos + count > text.size()) return false;
  int v = 0;
  for (std::size_t k = 0; k < count; ++k) {
    const char c = text[pos + k];
    if (!IsDigit(c)) return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  pos += count;
  return true;
}

TDateError Fault(std::size_t offset, std::string reason) { return {offset, std::move(reason)}; }

constexpr const char* kForm = "expected an ISO 8601 date-time YYYY-MM-DD[Thh:mm[:ss[.fff]]][Z]";

// Years of the expanded form stop here: JulianDate0 takes them as 32-bit
// integers, and a year this far out has no use in orbit work.
constexpr std::int64_t kMaxExpandedYear = 99999999;

}  // namespace

std::variant<matem::TCalendarTime, TDateError> ParseIsoDate(std::string_view text) {
  std::size_t pos = 0;
  matem::TCalendarTime date;

  // Year: four digits, or a sign and four or more.
  std::int64_t year = 0;
  bool negative = false;
  // Without a sign exactly four digits are taken: 12026-01-01 reads as 1202 and fails at offset 4,
  // where a hyphen is due.
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
    const std::size_t start = pos;
    while (pos < text.size() && IsDigit(text[pos])) {
      year = year * 10 + (text[pos] - '0');
      // Checked after every digit, so a long run of them is refused before the sum can overflow.
      if (year > kMaxExpandedYear) return Fault(start, "year out of range");
      ++pos;
    }
    if (pos - start < 4) return Fault(start, "a signed year needs at least four digits");
  } else {
    int y = 0;
    if (!ReadDigits(text, pos, 4, y)) return Fault(0, kForm);
    year = y;
  }
  if (negative) year = -year;

  int month = 0, day = 0;
  if (pos >= text.size() || text[pos] != '-') return Fault(pos, kForm);
  ++pos;
  const std::size_t monthAt = pos;
  if (!ReadDigits(text, pos, 2, month)) return Fault(monthAt, kForm);
  if (month < 1 || month > 12) return Fault(monthAt, "month out of range 01-12");
  if (pos >= text.size() || text[pos] != '-') return Fault(pos, kForm);
  ++pos;
  const std::size_t dayAt = pos;
  if (!ReadDigits(text, pos, 2, day)) return Fault(dayAt, kForm);
  // For 1900-02-29 the limit is 28, so the fault is at offset 8 and names 1900-02, the text before
  // the second hyphen.
  if (day < 1 || day > DaysInMonth(year, month))
    return Fault(dayAt, "day out of range for " + std::string(text.substr(0, dayAt - 1)));

  date.year = static_cast<double>(year);
  date.month = month;
  date.day = day;
  // A date alone leaves the time fields as TCalendarTime starts them.
  if (pos == text.size()) return date;

  if (text[pos] != 'T' && text[pos] != 't') {
    if (text[pos] == 'Z' && pos + 1 == text.size()) return date;
    return Fault(pos, kForm);
  }
  ++pos;
  int hour = 0, minute = 0;
  const std::size_t hourAt = pos;
  if (!ReadDigits(text, pos, 2, hour)) return Fault(hourAt, kForm);
  if (hour > 23) return Fault(hourAt, "hour out of range 00-23");
  if (pos >= text.size() || text[pos] != ':') return Fault(pos, kForm);
  ++pos;
  const std::size_t minuteAt = pos;
  if (!ReadDigits(text, pos, 2, minute)) return Fault(minuteAt, kForm);
  if (minute > 59) return Fault(minuteAt, "minute out of range 00-59");
  date.hour = hour;
  date.minute = minute;

  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    const std::size_t secondAt = pos;
    int whole = 0;
    if (!ReadDigits(text, pos, 2, whole)) return Fault(secondAt, kForm);
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      const std::size_t fractionAt = pos;
      while (pos < text.size() && IsDigit(text[pos])) ++pos;
      if (pos == fractionAt) return Fault(fractionAt, "digits expected after the decimal point");
    }
    // Only the whole part is compared, so 60.9 passes. A 60 is taken at any hour and minute,
    // without asking whether that day has a leap second.
    if (whole > 60) return Fault(secondAt, "second out of range 00-60");
    // The seconds as the date panel's field would read them: whole ones
    // exactly, a fraction by the reader that rounds as the field's does.
    date.second = pos == secondAt + 2 ? whole : text::ReadWholeNumber(text.substr(secondAt, pos - secondAt)).value;
  }

  if (pos == text.size()) return date;
  if (text[pos] == 'Z' && pos + 1 == text.size()) return date;
  // Reached only after a time; a sign straight after the date gets the general message above.
  if (text[pos] == '+' || text[pos] == '-')
    return Fault(pos, "time-zone offsets are not accepted: dates are UT (end with Z or nothing)");
  return Fault(pos, kForm);
}

}  // namespace batch
