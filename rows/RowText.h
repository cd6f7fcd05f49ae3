#pragma once
// Splitting a row into values; each value is read by text/WholeNumber.h.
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

namespace rows {

struct TToken {
  std::string_view text;
  std::size_t column = 0;  // 1-based byte column in the line
};

// At most this many values are kept; the count goes on beyond it so the
// message can say how many the row had.
inline constexpr std::size_t kMaxTokens = 16;

struct TRowTokens {
  std::array<TToken, kMaxTokens> tokens;
  std::size_t count = 0;      // values in the row, kept or not
  std::size_t emptyAt = 0;    // column of the first empty value, 0 for none
  std::size_t endColumn = 1;  // column just after the last character of the row
};

// The row's values. A line with no value (blank, or a comment only) gives
// count 0 and emptyAt 0.
TRowTokens SplitRow(std::string_view line);

// The same into `row`, which the caller keeps from row to row.
void SplitRow(std::string_view line, TRowTokens& row);

}  // namespace rows
