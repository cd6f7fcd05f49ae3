#include "text/WholeNumber.h"

#include "text/CharClass.h"
#include "text/FieldNumber.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace text {

namespace {

// Powers of ten that a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMaxExactPower = 22;
constexpr std::uint64_t kMaxExactMantissa = std::uint64_t{1} << 53;
constexpr int kMaxMantissaDigits = 19;  // what a 64-bit integer always holds

constexpr std::uint64_t kAsciiZeros = 0x3030303030303030ULL;  // "0" in each byte
constexpr std::uint64_t kPowersOfTenToEight[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};

// Nonzero in each byte of `word` that is no digit (a digit's high nibble is 3
// both as it stands and with 6 added). A carry out of a byte comes only from
// one that is no digit, and may mark a digit above it too: the marks are
// never missing, and the lowest lies in the first byte that is no digit.
std::uint64_t NonDigitBytes(std::uint64_t word) {
  constexpr std::uint64_t kHighNibbles = 0xF0F0F0F0F0F0F0F0ULL, kSixes = 0x0606060606060606ULL;
  return ((word & kHighNibbles) ^ kAsciiZeros) | (((word + kSixes) & kHighNibbles) ^ kAsciiZeros);
}

// The number that eight digit values (0 to 9, the first in the lowest byte)
// make: pairs of bytes into two-digit numbers, then the four pairs into one
// in two products whose unwanted terms fall beyond 64 bits.
std::uint64_t EightDigitValue(std::uint64_t digits) {
  constexpr std::uint64_t kPairs = 0x000000FF000000FFULL;
  digits = digits * 10 + (digits >> 8);
  return ((digits & kPairs) * (100 + (1000000ULL << 32)) + ((digits >> 16) & kPairs) * (1 + (10000ULL << 32))) >> 32;
}

// Digits, a point and digits, 8 to 16 bytes from `p` to `end`, at most 7
// before the point and 8 after it: the form of a row's values, read as two
// words, the first eight bytes and the last eight, without a loop. The
// mantissa is the digits' number and `fraction` the count after the point;
// false for any other text.
bool ReadPointedWords(const char* p, const char* end, std::uint64_t& mantissa, std::size_t& fraction) {
  if constexpr (std::endian::native != std::endian::little) return false;
  const auto length = static_cast<std::size_t>(end - p);
  if (length < 8 || length > 16) return false;
  std::uint64_t head, tail;
  std::memcpy(&head, p, sizeof head);
  std::memcpy(&tail, end - 8, sizeof tail);
  const std::uint64_t headOthers = NonDigitBytes(head);
  if (headOthers == 0) return false;  // eight digits or more before a point
  const auto point = static_cast<std::size_t>(std::countr_zero(headOthers)) / 8;
  if (p[point] != '.') return false;
  fraction = length - point - 1;
  if (fraction > 8) return false;
  // The fraction is the top `fraction` bytes of the last word; the bytes
  // below it are set to "0" before "0" is taken from each, so that nothing
  // borrows from the fraction's digits.
  const std::uint64_t fractionBytes = fraction == 0 ? 0 : ~std::uint64_t{0} << (8 * (8 - fraction));
  if ((NonDigitBytes(tail) & fractionBytes) != 0) return false;
  const std::uint64_t part = EightDigitValue(((tail & fractionBytes) | (kAsciiZeros & ~fractionBytes)) - kAsciiZeros);
  // The whole digits moved to the top of the first word: what a borrow from
  // the point reaches lies above them and goes.
  const std::uint64_t whole = point == 0 ? 0 : EightDigitValue((head - kAsciiZeros) << (8 * (8 - point)));
  mantissa = whole * kPowersOfTenToEight[fraction] + part;
  return true;
}

// Digits with a point, at most 16 digits in all wherever the point stands
// (a message's km/s with 9 decimals, which ReadPointedWords leaves): the
// digits before and after it moved together to the end of sixteen bytes of
// "0", read as two words. False for any other text.
bool ReadPointedDigits(const char* p, const char* end, std::uint64_t& mantissa, std::size_t& fraction) {
  if constexpr (std::endian::native != std::endian::little) return false;
  constexpr std::size_t kRoom = 16;
  const auto length = static_cast<std::size_t>(end - p);
  if (length < 2 || length > kRoom + 1) return false;
  // Byte by byte: a few digits, shorter than a call costs.
  // Without a point the length - 1 digits of the room would take one more.
  const void* const dot = std::memchr(p, '.', length);
  if (dot == nullptr) return false;
  const auto point = static_cast<std::size_t>(static_cast<const char*>(dot) - p);
  char digits[kRoom];
  std::size_t k = kRoom - (length - 1);
  for (std::size_t i = 0; i < k; ++i) digits[i] = '0';
  for (std::size_t i = 0; i < point; ++i) digits[k++] = p[i];
  for (std::size_t i = point + 1; i < length; ++i) digits[k++] = p[i];
  fraction = length - point - 1;
  std::uint64_t high, low;
  std::memcpy(&high, digits, sizeof high);
  std::memcpy(&low, digits + sizeof high, sizeof low);
  if ((NonDigitBytes(high) | NonDigitBytes(low)) != 0) return false;
  mantissa = EightDigitValue(high - kAsciiZeros) * kPowersOfTenToEight[8] + EightDigitValue(low - kAsciiZeros);
  return true;
}

// A token of plain digits with at most one point, no exponent, and few
// enough digits that the mantissa holds them all: the form of nearly every
// value of a row. Read in one pass; the value is the one the general reading
// below gives for the same text (the same mantissa, the same scale, the same
// one operation). False for any other token, which the general reading takes.
// The digits of such a token: its sign, its mantissa and the digits after
// its point; false for any other token.
bool ReadPlainDigits(std::string_view token, bool& negative, std::uint64_t& mantissa, std::size_t& fraction) {
  if (token.empty()) return false;
  const char* p = token.data();
  const char* const end = p + token.size();
  // The sign passed over without a branch: signs in a row follow no pattern.
  negative = *p == '-';
  p += negative || *p == '+' ? 1 : 0;
  mantissa = 0;
  fraction = 0;
  std::size_t digits = 0;
  if (ReadPointedWords(p, end, mantissa, fraction) || ReadPointedDigits(p, end, mantissa, fraction)) {
    digits = static_cast<std::size_t>(end - p) - 1;
  } else {
    const char* const first = p;
    // The mantissa wraps on too many digits, which are refused below.
    while (p != end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
    digits = static_cast<std::size_t>(p - first);
    if (p != end && *p == '.') {
      const char* const point = ++p;
      while (p != end && IsDigit(*p)) mantissa = mantissa * 10 + static_cast<unsigned>(*p++ - '0');
      fraction = static_cast<std::size_t>(p - point);
      digits += fraction;
    }
    if (p != end) return false;
  }
  return digits != 0 && digits <= static_cast<std::size_t>(kMaxMantissaDigits) && mantissa <= kMaxExactMantissa;
}

// `magnitude` with the sign, as a bit, without a branch.
double Signed(double magnitude, bool negative) {
  return std::bit_cast<double>(std::bit_cast<std::uint64_t>(magnitude) | (std::uint64_t{negative} << 63));
}

bool ReadPlainDecimal(std::string_view token, double& value) {
  bool negative = false;
  std::uint64_t mantissa = 0;
  std::size_t fraction = 0;
  if (!ReadPlainDigits(token, negative, mantissa, fraction) || fraction > static_cast<std::size_t>(kMaxExactPower))
    return false;
  const double x = static_cast<double>(mantissa);
  value = Signed(fraction != 0 ? x / kExactPowers[fraction] : x, negative);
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
      if (pos < n && token[pos] == '.')
        ++pos;
      else
        break;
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

bool ReadScaledPlainDecimal(std::string_view token, int power, double& value) {
  bool negative = false;
  std::uint64_t mantissa = 0;
  std::size_t fraction = 0;
  if (!ReadPlainDigits(token, negative, mantissa, fraction)) return false;
  // The general reading's exact case: the scale within the exact powers.
  const long scale = static_cast<long>(power) - static_cast<long>(fraction);
  if (scale < -kMaxExactPower || scale > kMaxExactPower) return false;
  const double x = static_cast<double>(mantissa);
  value = Signed(scale < 0 ? x / kExactPowers[-scale] : x * kExactPowers[scale], negative);
  return true;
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
