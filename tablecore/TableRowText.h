#pragma once
// Splitting a row of the table into its cells, as a spreadsheet or a text
// file gives them.
//
// A tab, a comma or a semicolon ends a cell: two of them with nothing but
// blanks between, or a comma or a semicolon at either end of the row, leave
// an empty cell, which is an error (a missing value must not shift the
// columns after it). Tabs at either end of the row are padding, as the batch
// converter reads them: spreadsheets copy an empty first or last column so.
// Blanks around a value are padding; a run of blanks between two values
// separates them too, so blank-aligned text files read as well. "#" starts a
// comment that runs to the end of the line; a carriage return before the line
// feed is dropped. A row of nothing but separators and blanks holds no value.
//
// No Qt here.

#include "rows/RowText.h"

#include <string_view>

namespace table {

// A row's cells are held as the batch converter holds a row's values
// (rows/RowText.h): at most rows::kMaxTokens kept, the count going on
// beyond it, with the column of the first empty cell and of the row's end.

void SplitTableRow(std::string_view line, rows::TRowTokens& row);

// True when the line holds at least one value.
bool HoldsValues(std::string_view line);

// True when the line is a header row, as a spreadsheet's column titles or
// the table's own copy give one: it holds values, and none of them reads as
// a number or an ISO 8601 date.
bool IsHeaderRow(std::string_view line);

}  // namespace table
