#include "text/DecimalPoint.h"

#include "text/CharClass.h"

#include <algorithm>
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

bool ScaledDecimalInto(std::string& out, std::string_view number, int power) {
  std::size_t at = 0;
  bool negative = false;
  if (at < number.size() && (number[at] == '+' || number[at] == '-')) {
    negative = number[at] == '-';
    ++at;
  }
  const std::size_t wholeStart = at;
  while (at < number.size() && IsDigit(number[at])) ++at;
  const std::string_view whole = number.substr(wholeStart, at - wholeStart);
  std::string_view fraction;
  if (at < number.size() && number[at] == '.') {
    const std::size_t fractionStart = ++at;
    while (at < number.size() && IsDigit(number[at])) ++at;
    fraction = number.substr(fractionStart, at - fractionStart);
  }
  if (whole.empty() && fraction.empty()) return false;
  if (at < number.size() && (number[at] == 'e' || number[at] == 'E')) {
    // The mantissa as written, the exponent moved.
    const std::string_view mantissa = number.substr(0, at);
    ++at;
    bool negativeExponent = false;
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) negativeExponent = number[at++] == '-';
    if (at == number.size()) return false;
    long exponent = 0;
    for (; at < number.size(); ++at) {
      if (!IsDigit(number[at]) || exponent > 100000) return false;
      exponent = exponent * 10 + (number[at] - '0');
    }
    const long moved = (negativeExponent ? -exponent : exponent) + power;
    out.assign(mantissa);
    out += 'e';
    out += std::to_string(moved);
    return true;
  }
  if (at != number.size()) return false;
  // The point moved to the left, as km/s from m/s: the digits as they
  // stand, a "0." and zeros before them when the point passes them all,
  // written on the stack and given to `out` at once.
  if (power < 0) {
    const auto move = static_cast<std::size_t>(-power);
    const std::size_t zeros = move >= whole.size() ? move - whole.size() : 0;
    std::array<char, kScaledRoom> text;
    if (number.size() + zeros + 3 <= text.size()) {
      char* p = text.data();
      if (negative) *p++ = '-';
      if (zeros > 0 || move == whole.size()) {
        *p++ = '0';
        *p++ = '.';
        for (std::size_t k = 0; k < zeros; ++k) *p++ = '0';
        p = std::copy(whole.begin(), whole.end(), p);
      } else {
        const std::size_t cut = whole.size() - move;
        std::size_t first = 0;
        while (first < cut && whole[first] == '0') ++first;
        if (first == cut) *p++ = '0';
        p = std::copy(whole.begin() + static_cast<std::ptrdiff_t>(first),
                      whole.begin() + static_cast<std::ptrdiff_t>(cut), p);
        *p++ = '.';
        p = std::copy(whole.begin() + static_cast<std::ptrdiff_t>(cut), whole.end(), p);
      }
      p = std::copy(fraction.begin(), fraction.end(), p);
      out.assign(text.data(), static_cast<std::size_t>(p - text.data()));
      return true;
    }
  }
  // The digits of the whole part and the fraction as one run, with the
  // zeros the point's move needs before or after them, cut at the point.
  long point = static_cast<long>(whole.size()) + power;  // digits before the point
  const std::size_t lead = point < 0 ? static_cast<std::size_t>(-point) : 0;
  if (point < 0) point = 0;
  const std::size_t given = lead + whole.size() + fraction.size();
  const auto cut = static_cast<std::size_t>(point);
  const std::size_t total = std::max(given, cut);
  // The run on the stack for a number of a row, on the heap for a far move.
  std::array<char, kScaledRoom> room;
  std::string far;
  char* run = room.data();
  if (total > room.size()) {
    far.resize(total);
    run = far.data();
  }
  // Byte by byte: the texts are a few digits, shorter than a call costs.
  std::size_t k = 0;
  for (; k < lead; ++k) run[k] = '0';
  for (const char c : whole) run[k++] = c;
  for (const char c : fraction) run[k++] = c;
  for (; k < total; ++k) run[k] = '0';
  std::size_t first = 0;
  while (first < cut && run[first] == '0') ++first;
  // A sign, the whole digits (or "0"), the point and the rest.
  out.resize((negative ? 1 : 0) + (first == cut ? 1 : cut - first) + (cut < total ? 1 + total - cut : 0));
  char* p = out.data();
  if (negative) *p++ = '-';
  if (first == cut) *p++ = '0';
  for (k = first; k < cut; ++k) *p++ = run[k];
  if (cut < total) {
    *p++ = '.';
    for (k = cut; k < total; ++k) *p++ = run[k];
  }
  return true;
}

std::optional<std::string> ScaledDecimal(std::string_view number, int power) {
  std::string out;
  if (!ScaledDecimalInto(out, number, power)) return std::nullopt;
  return out;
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
  double plain = 0.0;
  if (ReadScaledPlainDecimal(token, power, plain)) return {plain, ENumberStatus::Ok};
  // Another token of digits with a point takes the power as its exponent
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
