#include "tablecore/TableRowText.h"

#include "rows/IsoDate.h"
#include "text/WholeNumber.h"

#include <variant>

namespace table {

namespace {

bool IsCellEnd(char c) { return c == '\t' || c == ',' || c == ';'; }
bool IsBlank(char c) { return c == ' ' || c == '\v' || c == '\f'; }
bool IsPadding(char c) { return IsBlank(c) || c == '\t'; }

// The line without its comment and its carriage return.
std::string_view Content(std::string_view line) {
  const std::size_t hash = line.find('#');
  if (hash != std::string_view::npos) line = line.substr(0, hash);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

void SplitTableRow(std::string_view line, rows::TRowTokens& row) {
  std::string_view text = Content(line);
  row.count = 0;
  row.emptyAt = 0;
  row.endColumn = text.size() + 1;
  // Tabs and blanks at either end are padding, as the batch converter reads
  // them: a spreadsheet copies an empty first or last column so.
  std::size_t pos = 0;
  while (pos < text.size() && IsPadding(text[pos])) ++pos;
  while (text.size() > pos && IsPadding(text.back())) text.remove_suffix(1);
  bool valueSinceEnd = false;  // a value since the last cell end (or the start)
  bool sawCellEnd = false;
  std::size_t firstEmpty = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (IsBlank(c)) {
      ++pos;
    } else if (IsCellEnd(c)) {
      if (!valueSinceEnd && firstEmpty == 0) firstEmpty = pos + 1;
      valueSinceEnd = false;
      sawCellEnd = true;
      ++pos;
    } else {
      const std::size_t start = pos;
      while (pos < text.size() && !IsBlank(text[pos]) && !IsCellEnd(text[pos])) ++pos;
      if (row.count < rows::kMaxTokens) row.tokens[row.count] = {text.substr(start, pos - start), start + 1};
      ++row.count;
      valueSinceEnd = true;
    }
  }
  if (sawCellEnd && !valueSinceEnd && firstEmpty == 0) firstEmpty = row.endColumn;
  // Separators alone, as a spreadsheet gives an empty row, hold nothing.
  row.emptyAt = row.count == 0 ? 0 : firstEmpty;
}

bool HoldsValues(std::string_view line) {
  for (const char c : Content(line))
    if (!IsBlank(c) && !IsCellEnd(c) && c != '\n') return true;
  return false;
}

bool IsHeaderRow(std::string_view line) {
  rows::TRowTokens row;
  SplitTableRow(line, row);
  if (row.count == 0) return false;
  for (std::size_t k = 0; k < row.count && k < rows::kMaxTokens; ++k) {
    const std::string_view cell = row.tokens[k].text;
    if (text::ReadWholeNumber(cell).status != text::ENumberStatus::NotANumber) return false;
    if (std::holds_alternative<matem::TCalendarTime>(rows::ParseIsoDate(cell))) return false;
  }
  return true;
}

}  // namespace table
