#include "text/FieldNumber.h"

#include "text/CharClass.h"

#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace text {

namespace {

// The "C" locale, for strtod_l: the process locale may use a decimal comma.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

TNumberPrefix ReadNumberPrefix(std::string_view text) {
  std::size_t pos = 0;
  const std::size_t n = text.size();
  while (pos < n && IsCBlank(text[pos])) ++pos;
  const std::size_t start = pos;
  if (pos < n && (text[pos] == '+' || text[pos] == '-')) ++pos;
  std::size_t digits = 0;
  while (pos < n && IsDigit(text[pos])) ++pos, ++digits;
  if (pos < n && text[pos] == '.') {
    ++pos;
    while (pos < n && IsDigit(text[pos])) ++pos, ++digits;
  }
  if (digits == 0) return {};
  // The exponent counts only when at least one digit follows "e", "e+" or "e-".
  if (pos < n && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t exp = pos + 1;
    if (exp < n && (text[exp] == '+' || text[exp] == '-')) ++exp;
    if (exp < n && IsDigit(text[exp])) {
      while (exp < n && IsDigit(text[exp])) ++exp;
      pos = exp;
    }
  }
  // The prefix is now a plain decimal number, so strtod cannot take a
  // hexadecimal or a word form from it. It rounds correctly and gives
  // +-HUGE_VAL beyond the range.
  const std::string number(text.substr(start, pos - start));
  return {strtod_l(number.c_str(), nullptr, CLocale()), pos};
}

double ReadFieldNumber(std::string_view text) { return ReadNumberPrefix(text).value; }

}  // namespace text
