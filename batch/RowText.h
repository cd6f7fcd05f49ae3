#pragma once
// Splitting a row into values and reading each value as a number.
//
// Values are separated by blanks, tabs or commas. Runs of blanks and tabs
// count as one separator; a comma is a separator of its own, so two commas
// with nothing but blanks between them, or a comma at either end of the row,
// leave an empty value, which is an error (a missing value in a CSV row must
// not shift the columns after it). "#" starts a comment that runs to the end
// of the line; a carriage return before the line feed is dropped.

#include <array>
#include <cstddef>
#include <string_view>

namespace batch {

struct TToken {
  std::string_view text;
  std::size_t column = 0;  // 1-based byte column in the line
};

// At most this many values are kept; the count goes on beyond it so the
// message can say how many the row had.
inline constexpr std::size_t kMaxTokens = 16;

struct TRowTokens {
  std::array<TToken, kMaxTokens> tokens;
  std::size_t count = 0;       // values in the row, kept or not
  std::size_t emptyAt = 0;     // column of the first empty value, 0 for none
  std::size_t endColumn = 1;   // column just after the last character of the row
};

// The row's values. A line with no value (blank, or a comment only) gives
// count 0 and emptyAt 0.
TRowTokens SplitRow(std::string_view line);

// The same into `row`, which the caller keeps from row to row.
void SplitRow(std::string_view line, TRowTokens& row);

// The number `token` holds, read by the numeric field's grammar and rounding
// (ReadNumberPrefix), when the whole token is that number.
enum class ENumberStatus { Ok, NotANumber, OutOfRange };

struct TNumber {
  double value = 0.0;
  ENumberStatus status = ENumberStatus::NotANumber;
};

// Fast, and to the bit the value ReadNumberPrefix gives: the grammar is
// checked here; a number of at most 15 or so digits with a small exponent is
// one exact mantissa times or over an exact power of ten, a single correctly
// rounded operation; others go to std::from_chars, which rounds as strtod
// does; the rare cases from_chars leaves (beyond or below the double range)
// go to ReadNumberPrefix itself.
// A value beyond the double range is OutOfRange (the field would read an
// infinity, which the window refuses as an overflow).
TNumber ReadWholeNumber(std::string_view token);

}  // namespace batch
