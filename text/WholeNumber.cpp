#include "text/WholeNumber.h"

#include "text/CharClass.h"
#include "text/FieldNumber.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace text {

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr std::uint64_t kMaxExactMantissa = std::uint64_t{1} << 53;
constexpr int kMaxMantissaDigits = 19;  // what a 64-bit integer always holds

// A token of plain digits with at most one point, no exponent, and few
// enough digits that the mantissa holds them all: the form of nearly every
// value of a row. Read in one pass; the value is the one the general reading
// below gives for the same text (the same mantissa, the same scale, the same
// one operation). False for any other token, which the general reading takes.
bool ReadPlainDecimal(std::string_view token, double& value) {
  const char* p = token.data();
  const char* const end = p + token.size();
  const bool negative = p != end && *p == '-';
  if (p != end && (*p == '-' || *p == '+')) ++p;
  const char* const first = p;
  std::uint64_t mantissa = 0;  // wraps on too many digits, which are refused below
  while (p != end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
  std::size_t digits = static_cast<std::size_t>(p - first);
  std::size_t fraction = 0;
  if (p != end && *p == '.') {
    const char* const point = ++p;
    while (p != end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    fraction = static_cast<std::size_t>(p - point);
    digits += fraction;
  }
  if (p != end || digits == 0 || digits > static_cast<std::size_t>(kMaxMantissaDigits) ||
      fraction > static_cast<std::size_t>(kMaxExactPower) || mantissa > kMaxExactMantissa)
    return false;
  const double x = static_cast<double>(mantissa);
  const double magnitude = fraction != 0 ? x / kExactPowers[fraction] : x;
  // The sign as a bit, without a branch: signs in a row follow no pattern.
  value = std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) | (std::uint64_t{negative} << 63));
  return true;
}

}  // namespace

TNumber ReadWholeNumber(std::string_view token) {
  double plain = 0.0;
  if (ReadPlainDecimal(token, plain)) return {plain, ENumberStatus::Ok};
  // The grammar of ReadNumberPrefix: sign, digits, point, digits (one digit at
  // least), then an exponent only when a digit follows "e", "e+" or "e-".
  // The digits are gathered on the way for the exact case below.
  const std::size_t n = token.size();
  std::size_t pos = 0;
  bool negative = false;
  if (pos < n && (token[pos] == '+' || token[pos] == '-')) negative = token[pos++] == '-';
  std::size_t digits = 0;
  std::uint64_t mantissa = 0;
  int significant = 0;   // digits in `mantissa`, leading zeros not counted
  int scale = 0;         // the value is mantissa * 10^scale
  bool inexact = false;  // more digits than the mantissa holds
  // Integer digits, then fraction digits: each taken into the mantissa while
  // it has room; a fraction digit moves the scale down by one.
  for (int part = 0; part < 2; ++part) {
    const std::size_t first = pos;
    for (; pos < n; ++pos) {
      const unsigned d = static_cast<unsigned>(token[pos] - '0');
      if (d > 9) break;
      if (significant < kMaxMantissaDigits) {
        mantissa = mantissa * 10 + d;
        significant += mantissa != 0;
        scale -= part;
      } else {
        inexact = true;
      }
    }
    digits += pos - first;
    if (part == 0) {
      if (pos < n && token[pos] == '.') ++pos;
      else break;
    }
  }
  if (digits == 0) return {};
  if (pos < n && (token[pos] == 'e' || token[pos] == 'E')) {
    std::size_t exp = pos + 1;
    bool expNegative = false;
    if (exp < n && (token[exp] == '+' || token[exp] == '-')) expNegative = token[exp++] == '-';
    if (exp < n && IsDigit(token[exp])) {
      int e = 0;
      while (exp < n && IsDigit(token[exp])) {
        if (e < 100000) e = e * 10 + (token[exp] - '0');
        ++exp;
      }
      scale += expNegative ? -e : e;
      pos = exp;
    }
  }
  if (pos != n) return {};

  // Exact case: a mantissa and a power of ten that are both exact doubles
  // give, in one multiplication or division, the correctly rounded value,
  // which is what strtod returns.
  if (!inexact && mantissa <= kMaxExactMantissa && scale >= -kMaxExactPower && scale <= kMaxExactPower) {
    double value = static_cast<double>(mantissa);
    value = scale < 0 ? value / kExactPowers[-scale] : value * kExactPowers[scale];
    return {negative ? -value : value, ENumberStatus::Ok};
  }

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

std::optional<std::int32_t> ReadWholeInteger(std::string_view token) {
  // One sign at most: from_chars takes a leading minus itself, a plus is
  // dropped here, and a digit must follow either.
  const bool plus = !token.empty() && token.front() == '+';
  if (plus) token.remove_prefix(1);
  const std::size_t first_digit = !plus && !token.empty() && token.front() == '-' ? 1 : 0;
  if (token.size() <= first_digit || !IsDigit(token[first_digit])) return std::nullopt;
  std::int32_t n = 0;
  const auto result = std::from_chars(token.data(), token.data() + token.size(), n);
  if (result.ec != std::errc{} || result.ptr != token.data() + token.size()) return std::nullopt;
  return n;
}

}  // namespace text
