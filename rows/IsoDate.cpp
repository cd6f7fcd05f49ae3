#include "rows/IsoDate.h"

#include "text/CharClass.h"
#include "text/WholeNumber.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace rows {

namespace {

using text::IsDigit;

bool IsLeapYear(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(std::int64_t year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Years of the expanded form stop here: JulianDate0 takes them as 32-bit
// integers, and a year this far out has no use in orbit work.
constexpr std::int64_t kMaxExpandedYear = 99999999;

using TFault = std::optional<TDateError>;

TDateError Fault(std::size_t offset, EDateReason reason, std::string month = {}) {
  return {offset, reason, std::move(month)};
}

// The text being read and the position of the next character.
struct TCursor {
  std::string_view text;
  std::size_t pos = 0;

  bool AtEnd() const { return pos == text.size(); }
  bool At(char c) const { return pos < text.size() && text[pos] == c; }
  // Passes over `c` when it stands next.
  bool Take(char c) {
    if (!At(c)) return false;
    ++pos;
    return true;
  }
  // Exactly `count` digits.
  bool Digits(std::size_t count, int& value) {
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
};

// Four digits, or a sign and four or more (the expanded form).
TFault ReadYear(TCursor& c, std::int64_t& year) {
  if (!c.At('+') && !c.At('-')) {
    int y = 0;
    if (!c.Digits(4, y)) return Fault(0, EDateReason::NotIsoForm);
    year = y;
    return std::nullopt;
  }
  const bool negative = c.At('-');
  ++c.pos;  // the sign
  const std::size_t start = c.pos;
  year = 0;
  while (c.pos < c.text.size() && IsDigit(c.text[c.pos])) {
    year = year * 10 + (c.text[c.pos] - '0');
    if (year > kMaxExpandedYear) return Fault(start, EDateReason::YearOutOfRange);
    ++c.pos;
  }
  if (c.pos - start < 4) return Fault(start, EDateReason::SignedYearDigits);
  if (negative) year = -year;
  return std::nullopt;
}

// "-MM-DD", the day within its month of the proleptic Gregorian calendar.
TFault ReadMonthAndDay(TCursor& c, std::int64_t year, int& month, int& day) {
  if (!c.Take('-')) return Fault(c.pos, EDateReason::NotIsoForm);
  const std::size_t monthAt = c.pos;
  if (!c.Digits(2, month)) return Fault(monthAt, EDateReason::NotIsoForm);
  if (month < 1 || month > 12) return Fault(monthAt, EDateReason::MonthOutOfRange);
  if (!c.Take('-')) return Fault(c.pos, EDateReason::NotIsoForm);
  const std::size_t dayAt = c.pos;
  if (!c.Digits(2, day)) return Fault(dayAt, EDateReason::NotIsoForm);
  if (day < 1 || day > DaysInMonth(year, month))
    return Fault(dayAt, EDateReason::DayOutOfRange, std::string(c.text.substr(0, dayAt - 1)));
  return std::nullopt;
}

// "hh:mm" after the "T".
TFault ReadHourAndMinute(TCursor& c, matem::TCalendarTime& date) {
  int hour = 0, minute = 0;
  const std::size_t hourAt = c.pos;
  if (!c.Digits(2, hour)) return Fault(hourAt, EDateReason::NotIsoForm);
  if (hour > 23) return Fault(hourAt, EDateReason::HourOutOfRange);
  if (!c.Take(':')) return Fault(c.pos, EDateReason::NotIsoForm);
  const std::size_t minuteAt = c.pos;
  if (!c.Digits(2, minute)) return Fault(minuteAt, EDateReason::NotIsoForm);
  if (minute > 59) return Fault(minuteAt, EDateReason::MinuteOutOfRange);
  date.hour = hour;
  date.minute = minute;
  return std::nullopt;
}

// ":ss" or ":ss.fff" when it follows the minute.
TFault ReadSecond(TCursor& c, matem::TCalendarTime& date) {
  if (!c.Take(':')) return std::nullopt;
  const std::size_t secondAt = c.pos;
  int whole = 0;
  if (!c.Digits(2, whole)) return Fault(secondAt, EDateReason::NotIsoForm);
  if (c.Take('.')) {
    const std::size_t fractionAt = c.pos;
    while (c.pos < c.text.size() && IsDigit(c.text[c.pos])) ++c.pos;
    if (c.pos == fractionAt) return Fault(fractionAt, EDateReason::DigitsAfterPoint);
  }
  if (whole > 60) return Fault(secondAt, EDateReason::SecondOutOfRange);
  if (whole == 60 && (date.hour != 23 || date.minute != 59)) return Fault(secondAt, EDateReason::SecondSixtyNotAtEnd);
  // The seconds as the date panel's field would read them: whole ones
  // exactly, a fraction by the reader that rounds as the field's does.
  date.second = c.pos == secondAt + 2 ? whole : text::ReadWholeNumber(c.text.substr(secondAt, c.pos - secondAt)).value;
  // A fraction of more nines than a double holds rounds up into the next
  // second (61, or a second 60 outside 23:59), which the text does not name:
  // the largest double below it is the nearest value that keeps the text's.
  const double nextSecond = whole + 1.0;
  if (date.second >= nextSecond) date.second = std::nextafter(nextSecond, 0.0);
  return std::nullopt;
}

// Nothing more, or a final "Z" (or "z", as "t" for "T"); an offset is
// refused by name.
TFault ReadEnd(const TCursor& c) {
  if (c.AtEnd()) return std::nullopt;
  if ((c.At('Z') || c.At('z')) && c.pos + 1 == c.text.size()) return std::nullopt;
  if (c.At('+') || c.At('-')) return Fault(c.pos, EDateReason::TimeZoneOffset);
  return Fault(c.pos, EDateReason::NotIsoForm);
}

// "YYYY-MM-DDThh:mm:ss", with a final "Z" or none, every field in range and
// the second below 60: the form of nearly every date of a batch, read in one
// step. The date is the one the reading below gives for the same text;
// nothing for any other text, which the reading below takes.
std::optional<matem::TCalendarTime> ReadPlainDateTime(std::string_view text) {
  constexpr std::size_t kLength = 19;  // without the "Z"
  if (text.size() != kLength && !(text.size() == kLength + 1 && (text[kLength] == 'Z' || text[kLength] == 'z')))
    return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != 't') || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // Every place tested for a digit, the tests joined without a branch.
  unsigned notDigits = 0;
  const auto number = [&](std::size_t at, std::size_t count) {
    int v = 0;
    for (std::size_t k = at; k < at + count; ++k) {
      const unsigned d = static_cast<unsigned char>(text[k]) - unsigned{'0'};
      notDigits |= d > 9 ? 1 : 0;
      v = v * 10 + static_cast<int>(d);
    }
    return v;
  };
  const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
  const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
  if (notDigits != 0 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour > 23 ||
      minute > 59 || second > 59)
    return std::nullopt;
  matem::TCalendarTime date;
  date.year = year;
  date.month = month;
  date.day = day;
  date.hour = hour;
  date.minute = minute;
  date.second = second;
  return date;
}

}  // namespace

std::variant<matem::TCalendarTime, TDateError> ParseIsoDate(std::string_view text) {
  if (const std::optional<matem::TCalendarTime> plain = ReadPlainDateTime(text)) return *plain;
  TCursor c{text};
  matem::TCalendarTime date;
  std::int64_t year = 0;
  int month = 0, day = 0;
  if (TFault f = ReadYear(c, year)) return *f;
  if (TFault f = ReadMonthAndDay(c, year, month, day)) return *f;
  date.year = static_cast<double>(year);
  date.month = month;
  date.day = day;
  if (c.Take('T') || c.Take('t')) {
    if (TFault f = ReadHourAndMinute(c, date)) return *f;
    if (TFault f = ReadSecond(c, date)) return *f;
  }
  if (TFault f = ReadEnd(c)) return *f;
  return date;
}

}  // namespace rows
