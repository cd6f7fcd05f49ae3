#include "text/DecimalPoint.h"

#include "text/CharClass.h"

#include <array>
#include <charconv>

namespace text {

namespace {

// `count` digits of `s` from `at` as a number; false for any other character.
bool Digits(std::string_view s, std::size_t at, std::size_t count, int& value) {
  value = 0;
  for (std::size_t k = at; k < at + count; ++k) {
    if (!IsDigit(s[k])) return false;
    value = value * 10 + (s[k] - '0');
  }
  return true;
}

// Room for a token of a row with an exponent put after it.
constexpr std::size_t kScaledRoom = 64;

}  // namespace

std::optional<std::string> ScaledDecimal(std::string_view number, int power) {
  std::size_t at = 0;
  std::string sign;
  if (at < number.size() && (number[at] == '+' || number[at] == '-')) {
    if (number[at] == '-') sign = "-";
    ++at;
  }
  std::string whole, fraction;
  while (at < number.size() && IsDigit(number[at])) whole += number[at++];
  if (at < number.size() && number[at] == '.') {
    ++at;
    while (at < number.size() && IsDigit(number[at])) fraction += number[at++];
  }
  if (whole.empty() && fraction.empty()) return std::nullopt;
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    // The mantissa as written, the exponent moved.
    const std::string_view mantissa = number.substr(0, at);
    ++at;
    bool negative = false;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) negative = number[at++] == '-';
    if (at == number.size()) return std::nullopt;
    long exponent = 0;
    for (; at < number.size(); ++at) {
      if (!IsDigit(number[at]) || exponent > 100000) return std::nullopt;
      exponent = exponent * 10 + (number[at] - '0');
    }
    const long moved = (negative ? -exponent : exponent) + power;
    return std::string(mantissa) + "e" + std::to_string(moved);
  }
  if (at != number.size()) return std::nullopt;
  std::string digits = whole + fraction;
  long point = static_cast<long>(whole.size()) + power;  // digits before the point
  if (point < 0) {
    digits.insert(0, static_cast<std::size_t>(-point), '0');
    point = 0;
  }
  if (static_cast<std::size_t>(point) > digits.size())
    digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
  std::string integer = digits.substr(0, static_cast<std::size_t>(point));
  const std::string rest = digits.substr(static_cast<std::size_t>(point));
  const std::size_t first = integer.find_first_not_of('0');
  integer = first == std::string::npos ? "0" : integer.substr(first);
  return sign + integer + (rest.empty() ? "" : "." + rest);
}

std::optional<std::string> PlainDecimal(std::string_view number) {
  const std::size_t e = number.find_first_of("eE");
  if (e == std::string_view::npos) return ScaledDecimal(number, 0);
  std::string_view exponent = number.substr(e + 1);
  bool negative = false;
  if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
    negative = exponent.front() == '-';
    exponent.remove_prefix(1);
  }
  int power = 0;
  if (exponent.empty() || exponent.size() > 4 || !Digits(exponent, 0, exponent.size(), power)) return std::nullopt;
  return ScaledDecimal(number.substr(0, e), negative ? -power : power);
}

TNumber ReadScaledNumber(std::string_view token, int power) {
  // The common token, digits with a point, takes the power as its exponent
  // in place; one with an exponent of its own, or a long one, is scaled as
  // text.
  if (token.size() + 8 < kScaledRoom && token.find_first_of("eE") == std::string_view::npos) {
    std::array<char, kScaledRoom> room{};
    std::size_t n = token.copy(room.data(), token.size());
    room[n++] = 'e';
    const auto [end, ec] = std::to_chars(room.data() + n, room.data() + room.size(), power);
    if (ec == std::errc())
      return ReadWholeNumber(std::string_view(room.data(), static_cast<std::size_t>(end - room.data())));
  }
  const std::optional<std::string> scaled = ScaledDecimal(token, power);
  return scaled ? ReadWholeNumber(*scaled) : TNumber{};
}

}  // namespace text
