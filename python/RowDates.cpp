#include "python/RowDates.h"

#include "matem/CivilDays.h"

#include "rows/IsoDate.h"

#include <limits>
#include <string_view>
#include <utility>
#include <variant>

namespace pyorbconv {

namespace {

constexpr std::int64_t kNotATime = std::numeric_limits<std::int64_t>::min();  // numpy's NaT
constexpr std::int64_t kSecondsPerDay = 86400;
// The date reader takes years up to eight digits, of either sign.
constexpr std::int64_t kMaxYear = 99999999;

// Ticks per second of each unit (a day counts whole days).
std::int64_t TicksPerSecond(ETickUnit unit) {
  switch (unit) {
    case ETickUnit::Day:
    case ETickUnit::Second: return 1;
    case ETickUnit::Milli: return 1'000;
    case ETickUnit::Micro: return 1'000'000;
    case ETickUnit::Nano: return 1'000'000'000;
  }
  return 1;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  const std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}


// One code point of a numpy 'U' item as UTF-8.
void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The text of a fixed-width item, without numpy's NUL padding.
void ItemText(const TRowDates& dates, std::size_t row, std::string& text) {
  text.clear();
  const char* item = dates.text + row * dates.itemBytes;
  if (!dates.ucs4) {
    std::size_t n = 0;
    while (n < dates.itemBytes && item[n] != '\0') ++n;
    text.assign(item, n);
    return;
  }
  for (std::size_t k = 0; k + 4 <= dates.itemBytes; k += 4) {
    std::uint32_t c = 0;
    for (int b = 3; b >= 0; --b) c = (c << 8) | static_cast<unsigned char>(item[k + static_cast<std::size_t>(b)]);
    if (c == 0) break;
    AppendUtf8(text, c);
  }
}

// A bad date: why, and what the row held.
bool BadDate(rows::TRowFault& fault, rows::TDateError error, std::string text, bool quoted) {
  fault = rows::TRowFault{};
  fault.reason = rows::ERowReason::BadDate;
  fault.date = std::move(error);
  fault.text = std::move(text);
  fault.quoted = quoted;
  return false;
}

bool DateOfText(std::string_view text, matem::TCalendarTime& date, rows::TRowFault& fault) {
  auto parsed = rows::ParseIsoDate(text);
  if (auto* e = std::get_if<rows::TDateError>(&parsed)) return BadDate(fault, std::move(*e), std::string(text), true);
  date = std::get<matem::TCalendarTime>(parsed);
  return true;
}

}  // namespace

bool DateOfTicks(std::int64_t ticks, ETickUnit unit, matem::TCalendarTime& date, rows::TRowFault& fault,
                 TDayMemo& memo) {
  if (ticks == kNotATime) return BadDate(fault, {0, rows::EDateReason::NotATime, {}}, "NaT", false);
  const std::int64_t perSecond = TicksPerSecond(unit);
  const std::int64_t perDay = unit == ETickUnit::Day ? 1 : kSecondsPerDay * perSecond;
  // Rows at steps within a day find it in the memo without a division.
  std::int64_t ofDay = 0;
  const bool known = memo.valid && memo.unit == unit && !__builtin_sub_overflow(ticks, memo.dayStart, &ofDay) &&
                     ofDay >= 0 && ofDay < perDay;
  if (!known) {
    const std::int64_t days = FloorDiv(ticks, perDay);
    ofDay = ticks % perDay;
    if (ofDay < 0) ofDay += perDay;
    const matem::TCivilDate civil = matem::CivilFromDays(days);
    const std::int64_t year = civil.year;
    const int month = civil.month, day = civil.day;
    if (year > kMaxYear || year < -kMaxYear)
      return BadDate(fault, {0, rows::EDateReason::YearOutOfRange, {}}, std::to_string(year), false);
    // The first day of the range starts before the first tick: no memo.
    std::int64_t dayStart = 0;
    const bool starts = !__builtin_sub_overflow(ticks, ofDay, &dayStart);
    memo = {starts, unit, dayStart, static_cast<double>(year), static_cast<double>(month), static_cast<double>(day)};
  }
  date.year = memo.year;
  date.month = memo.month;
  date.day = memo.day;
  const std::int64_t seconds = ofDay / perSecond;
  const std::int64_t fraction = ofDay % perSecond;
  date.hour = static_cast<double>(seconds / 3600);
  date.minute = static_cast<double>(seconds % 3600 / 60);
  // The reader rounds the decimal text "ss.fff" once, correctly; its value
  // is the integer count of ticks over ticks per second, both exact doubles
  // here, and one IEEE division rounds that quotient correctly too.
  const std::int64_t secondTicks = seconds % 60 * perSecond + fraction;
  date.second = fraction == 0 ? static_cast<double>(seconds % 60)
                              : static_cast<double>(secondTicks) / static_cast<double>(perSecond);
  return true;
}

bool DateOfRow(const TRowDates& dates, std::size_t row, matem::TCalendarTime& date, rows::TRowFault& fault,
               TDayMemo& memo) {
  switch (dates.kind) {
    case TRowDates::EKind::None: date = {}; return true;
    case TRowDates::EKind::One: date = dates.one; return true;
    case TRowDates::EKind::Ticks: return DateOfTicks(dates.ticks[row], dates.unit, date, fault, memo);
    case TRowDates::EKind::Panel: {
      const double* p = dates.panel + row * 6;
      date = {p[0], p[1], p[2], p[3], p[4], p[5]};
      return true;
    }
    case TRowDates::EKind::Text: {
      thread_local std::string text;
      ItemText(dates, row, text);
      return DateOfText(text, date, fault);
    }
  }
  return false;
}

}  // namespace pyorbconv
