#pragma once
// Splitting a row of the table into its cells, as a spreadsheet or a text
// file gives them.
//
// A tab, a comma or a semicolon ends a cell: two of them with nothing but
// blanks between, or one at either end of the row, leave an empty cell,
// which is an error (a missing value must not shift the columns after it).
// Blanks around a value are padding; a run of blanks between two values
// separates them too, so blank-aligned text files read as well. "#" starts a
// comment that runs to the end of the line; a carriage return before the line
// feed is dropped. A row of nothing but separators and blanks holds no value.
//
// No Qt here.

#include <array>
#include <cstddef>
#include <string_view>

namespace table {

struct TCell {
  std::string_view text;
  std::size_t column = 0;  // 1-based byte column in the line
};

// At most this many cells are kept (a six-field date, T and six values fit);
// the count goes on beyond it so that a message can say how many there were.
inline constexpr std::size_t kMaxCells = 16;

struct TRowCells {
  std::array<TCell, kMaxCells> cells;
  std::size_t count = 0;      // values in the row, kept or not
  std::size_t emptyAt = 0;    // column of the first empty cell, 0 for none
  std::size_t endColumn = 1;  // column just after the last character of the row
};

void SplitTableRow(std::string_view line, TRowCells& row);

// True when the line holds at least one value.
bool HoldsValues(std::string_view line);

// True when the line is a header row, as a spreadsheet's column titles or
// the table's own copy give one: it holds values, and none of them reads as
// a number or an ISO 8601 date.
bool IsHeaderRow(std::string_view line);

}  // namespace table
