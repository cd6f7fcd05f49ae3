#include "rows/DayCache.h"

#include "conversions/FramePages.h"

#include <cmath>

namespace rows {

namespace {

bool SameDay(double year, double month, double day, const matem::TCalendarTime& date) {
  return year == date.year && month == date.month && day == date.day;
}

// Consecutive days fall in consecutive entries (a month counts 31 days). The
// year, month and day are whole numbers as the date reader gives them; any
// other value still lands in some entry and is compared exactly there.
std::size_t EntryIndex(const matem::TCalendarTime& date) {
  constexpr double kDaysPerYear = 12 * 31;
  constexpr double kEntries = TDayCache::kDays;
  const double serial = date.year * kDaysPerYear + date.month * 31 + date.day;
  if (!std::isfinite(serial)) return 0;
  const double entry = serial - std::floor(serial / kEntries) * kEntries;  // within [0, kDays]
  return static_cast<std::size_t>(entry) % TDayCache::kDays;
}

}  // namespace

TDayCache::TEntry& TDayCache::EntryOf(const matem::TCalendarTime& date) {
  if (last_ && SameDay(last_->year, last_->month, last_->day, date)) return *last_;
  TEntry& e = entries_[EntryIndex(date)];
  if (!e.filled || !SameDay(e.year, e.month, e.day, date)) {
    // Emptied first: a fault while forming the matrix leaves no stale day.
    e.filled = e.inverted = false;
    last_ = nullptr;
    e.matrix = conversions::PrecessionNutationOfDay(date);
    e.year = date.year;
    e.month = date.month;
    e.day = date.day;
    e.filled = true;
  }
  last_ = &e;
  return e;
}

const matem::TMatrix& TDayCache::Matrix(const matem::TCalendarTime& date) { return EntryOf(date).matrix; }

const matem::TMatrix& TDayCache::Inverse(const matem::TCalendarTime& date) {
  TEntry& e = EntryOf(date);
  if (!e.inverted) {
    e.inverse = matem::InverseByCofactors(e.matrix);
    e.inverted = true;
  }
  return e.inverse;
}

}  // namespace rows
