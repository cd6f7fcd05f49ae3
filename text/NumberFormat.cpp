#include "text/NumberFormat.h"

#include "text/ShortestDecimal.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

namespace text {

std::string FormatFixed(double x, int decimals) {
  std::string out;
  AppendFixed(out, x, decimals);
  return out;
}

void AppendFixed(std::string& out, double x, int decimals) {
  if (decimals < 0) decimals = 0;
  // Fixed notation of the largest double takes 309 integer digits; add the
  // sign, the point and the decimals.
  const std::size_t room = static_cast<std::size_t>(decimals) + 320;
  const std::size_t size = out.size();
  out.resize(size + room);
  const auto r = std::to_chars(out.data() + size, out.data() + size + room, x, std::chars_format::fixed, decimals);
  out.resize(r.ec == std::errc{} ? static_cast<std::size_t>(r.ptr - out.data()) : size);
}

std::string ShortestText(double x) {
  std::string out;
  AppendShortest(out, x);
  return out;
}

namespace {

// "00" to "99", two digits written at once.
constexpr std::array<char, 200> MakeDigitPairs() {
  std::array<char, 200> pairs{};
  for (std::size_t k = 0; k < 100; ++k) {
    pairs[2 * k] = static_cast<char>('0' + k / 10);
    pairs[2 * k + 1] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}
constexpr std::array<char, 200> kDigitPairs = MakeDigitPairs();

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}();

// The number of decimal digits of n > 0.
int DigitCount(std::uint64_t n) {
  // log10(2) ~ 1233 / 4096: the count from the bit length, one too few at most.
  const int guess = (static_cast<int>(std::bit_width(n)) * 1233) >> 12;
  return guess + (n >= kPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

void WritePair(char* at, std::uint32_t twoDigits) { std::memcpy(at, &kDigitPairs[2 * twoDigits], 2); }

// Eight digits of n < 10^8, leading zeros included, at `at`.
void WriteEightDigits(char* at, std::uint32_t n) {
  const std::uint32_t high = n / 10000, low = n % 10000;
  WritePair(at, high / 100);
  WritePair(at + 2, high % 100);
  WritePair(at + 4, low / 100);
  WritePair(at + 6, low % 100);
}

// The decimal digits of n > 0 written backwards, ending just before `end`:
// eight at a time in 32-bit arithmetic, then pairs.
void WriteDigitsBefore(char* end, std::uint64_t n) {
  constexpr std::uint64_t kEight = 100000000;
  while (n >= kEight) {
    end -= 8;
    WriteEightDigits(end, static_cast<std::uint32_t>(n % kEight));
    n /= kEight;
  }
  auto m = static_cast<std::uint32_t>(n);
  while (m >= 100) {
    end -= 2;
    WritePair(end, m % 100);
    m /= 100;
  }
  if (m >= 10) WritePair(end - 2, m);
  else end[-1] = static_cast<char>('0' + m);
}

// Doubles from here up are integers whose shortest decimal may not be the
// double's own digits: written in full, as to_chars does, they are left to it.
constexpr double kExactIntegers = 0x1p53;

}  // namespace

char* WriteShortest(char* out, double x) {
  // Zero, infinities and NaNs, and the integers above kExactIntegers when
  // written without an exponent, as std::to_chars writes them.
  const auto library = [&] {
    const auto r = std::to_chars(out, out + kShortestRoom, x);
    return r.ec == std::errc{} ? r.ptr : out;
  };
  if (x == 0.0 || !std::isfinite(x)) return library();
  // The digits and exponent of std::to_chars' shortest form; its choice of
  // fixed or exponent notation, whichever is shorter, fixed on a tie. The
  // digits are written where they end up, or one place to the right where a
  // point comes before some of them; the bytes to move are few.
  const TDecimal decimal = ShortestDecimal(x);
  const int n = DigitCount(decimal.digits);
  const int e = decimal.exponent + n - 1;  // of the first digit
  const int exponentLength = e <= -100 || e >= 100 ? 3 : 2;
  const int scientificLength = n + (n > 1 ? 1 : 0) + 2 + exponentLength;
  const int fixedLength = e < 0 ? n + 1 - e : n <= e + 1 ? e + 1 : n + 1;
  char* p = out;
  if (std::signbit(x)) *p++ = '-';
  if (fixedLength <= scientificLength) {
    if (e < 0) {
      // 0.000ddd
      *p++ = '0';
      *p++ = '.';
      for (int k = -1; k > e; --k) *p++ = '0';
      WriteDigitsBefore(p + n, decimal.digits);
      return p + n;
    }
    if (n <= e + 1) {
      // ddd000: the double's own integer below kExactIntegers.
      if (std::fabs(x) >= kExactIntegers) return library();
      WriteDigitsBefore(p + n, decimal.digits);
      p += n;
      for (int k = n; k <= e; ++k) *p++ = '0';
      return p;
    }
    // ddd.ddd
    WriteDigitsBefore(p + 1 + n, decimal.digits);
    for (int k = 0; k <= e; ++k) p[k] = p[k + 1];
    p[e + 1] = '.';
    return p + 1 + n;
  }
  // d.ddde+XX
  WriteDigitsBefore(p + 1 + n, decimal.digits);
  p[0] = p[1];
  if (n > 1) {
    p[1] = '.';
    p += 1 + n;
  } else {
    p += 1;
  }
  *p++ = 'e';
  *p++ = e < 0 ? '-' : '+';
  const int magnitude = e < 0 ? -e : e;
  if (magnitude >= 100) *p++ = static_cast<char>('0' + magnitude / 100);
  std::memcpy(p, &kDigitPairs[2 * static_cast<std::size_t>(magnitude % 100)], 2);
  return p + 2;
}

void AppendShortest(std::string& out, double x) {
  const std::size_t size = out.size();
  out.resize(size + kShortestRoom);
  out.resize(static_cast<std::size_t>(WriteShortest(out.data() + size, x) - out.data()));
}

std::string IntegerText(std::int32_t n) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace text
