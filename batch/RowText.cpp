#include "batch/RowText.h"

#include "controls/FieldText.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace batch {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

TRowTokens SplitRow(std::string_view line) {
  TRowTokens row;
  const std::size_t comment = line.find('#');
  if (comment != std::string_view::npos) line = line.substr(0, comment);
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  row.endColumn = line.size() + 1;

  std::size_t pos = 0;
  const std::size_t n = line.size();
  while (pos < n && IsBlank(line[pos])) ++pos;
  if (pos == n) return row;

  // Each pass takes one value and the separator after it.
  while (true) {
    const std::size_t start = pos;
    while (pos < n && !IsBlank(line[pos]) && line[pos] != ',') ++pos;
    if (pos == start) {
      // A comma where a value should start.
      if (row.emptyAt == 0) row.emptyAt = start + 1;
    } else {
      if (row.count < kMaxTokens) row.tokens[row.count] = {line.substr(start, pos - start), start + 1};
    }
    ++row.count;
    while (pos < n && IsBlank(line[pos])) ++pos;
    if (pos == n) break;
    if (line[pos] == ',') {
      ++pos;
      while (pos < n && IsBlank(line[pos])) ++pos;
      if (pos == n) {  // a trailing comma leaves an empty last value
        if (row.emptyAt == 0) row.emptyAt = pos + 1;
        ++row.count;
        break;
      }
    }
  }
  return row;
}

TNumber ReadWholeNumber(std::string_view token) {
  // The grammar of ReadNumberPrefix: sign, digits, point, digits (one digit at
  // least), then an exponent only when a digit follows "e", "e+" or "e-".
  const std::size_t n = token.size();
  std::size_t pos = 0;
  if (pos < n && (token[pos] == '+' || token[pos] == '-')) ++pos;
  std::size_t digits = 0;
  while (pos < n && IsDigit(token[pos])) ++pos, ++digits;
  if (pos < n && token[pos] == '.') {
    ++pos;
    while (pos < n && IsDigit(token[pos])) ++pos, ++digits;
  }
  if (digits == 0) return {};
  if (pos < n && (token[pos] == 'e' || token[pos] == 'E')) {
    std::size_t exp = pos + 1;
    if (exp < n && (token[exp] == '+' || token[exp] == '-')) ++exp;
    if (exp < n && IsDigit(token[exp])) {
      while (exp < n && IsDigit(token[exp])) ++exp;
      pos = exp;
    }
  }
  if (pos != n) return {};

  // from_chars takes no "+" sign; a "-" it takes itself.
  const char* first = token.data() + (token[0] == '+' ? 1 : 0);
  double value = 0.0;
  const auto result = std::from_chars(first, token.data() + n, value, std::chars_format::general);
  if (result.ec != std::errc{} || result.ptr != token.data() + n) {
    // Beyond or below the range: the field's own reading decides.
    value = ReadNumberPrefix(token).value;
  }
  if (std::isinf(value)) return {value, ENumberStatus::OutOfRange};
  return {value, ENumberStatus::Ok};
}

}  // namespace batch
