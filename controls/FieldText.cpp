#include "controls/FieldText.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>
#include <system_error>
#include <vector>

namespace {

bool IsCBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

std::string FormatFixed(double x, int decimals) {
  if (decimals < 0) decimals = 0;
  // Fixed notation of the largest double takes 309 integer digits; add the
  // sign, the point and the decimals.
  std::vector<char> buffer(static_cast<std::size_t>(decimals) + 320);
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x,
                                    std::chars_format::fixed, decimals);
  if (result.ec != std::errc{}) return {};  // cannot happen with this buffer
  return std::string(buffer.data(), result.ptr);
}
