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

constexpr std::array<std::uint64_t, 20> kIntegerPowersOfTen = [] {
  std::array<std::uint64_t, 20> p{};
  p[0] = 1;
  for (std::size_t k = 1; k < p.size(); ++k) p[k] = p[k - 1] * 10;
  return p;
}();

// The number of decimal digits of n > 0.
int DigitCount(std::uint64_t n) {
  // log10(2) ~ 1233 / 4096: the count from the bit length, one too few at most.
  const int guess = (static_cast<int>(std::bit_width(n)) * 1233) >> 12;
  return guess + (n >= kIntegerPowersOfTen[static_cast<std::size_t>(guess)] ? 1 : 0);
}

// n < 10^8 as eight digits, leading zeros included, the first in the lowest
// byte: split into halves of four digits, then pairs, then single digits,
// all lanes of one word at once. Each step divides by a multiplication that
// is exact for its lane's range (x / 100 as x 10486 / 2^20 below 10^4,
// x / 10 as x 103 / 2^10 below 100), and no lane's product reaches the next.
[[gnu::always_inline]] inline std::uint64_t EightDigits(std::uint32_t n) {
  std::uint64_t z = (n / 10000) | (std::uint64_t{n % 10000} << 32);
  std::uint64_t q = ((z * 10486) >> 20) & 0x0000007F0000007FULL;
  z = q | ((z - q * 100) << 16);
  q = ((z * 103) >> 10) & 0x000F000F000F000FULL;
  z = q | ((z - q * 10) << 8);
  return z + 0x3030303030303030ULL;
}

constexpr std::uint64_t kEightDigits = 100000000;

__extension__ using TUint128 = unsigned __int128;

void StoreWord(char* at, std::uint64_t bytes) { std::memcpy(at, &bytes, sizeof bytes); }

// The `count` digits (1 to 8) of n < 10^count at `at`, as the low bytes of a
// word written whole: the bytes after them, zeros, lie where more digits go
// or within kShortestRoom after the number, room its writers leave. Returns
// the word.
[[gnu::always_inline]] inline std::uint64_t WriteFirstDigits(char* at, std::uint32_t n, int count) {
  const std::uint64_t word = EightDigits(n) >> (8 * (8 - count));
  StoreWord(at, word);
  return word;
}

// The `count` digits (1 to 17) of n < 10^count at `at`. Returns the first
// eight bytes as written, for a caller that moves some of them: read back at
// once they would wait for the stores. From nine digits on, without a branch
// on the count (which varies from one value to the next): all seventeen
// places formed, leading zeros included, and shifted down past the zeros;
// the sixteen first of them go in two words and the last digit on its own.
[[gnu::always_inline]] inline std::uint64_t WriteDigits(char* at, std::uint64_t n, int count) {
  static_assert(std::endian::native == std::endian::little, "digits are stored as the bytes of a word");
  if (count <= 8) return WriteFirstDigits(at, static_cast<std::uint32_t>(n), count);
  const std::uint64_t high = n / kEightDigits;
  const std::uint64_t top = high / kEightDigits;  // the seventeenth place from the end, maybe 0
  const std::uint64_t middle = EightDigits(static_cast<std::uint32_t>(high - top * kEightDigits));
  const std::uint64_t last = EightDigits(static_cast<std::uint32_t>(n - high * kEightDigits));
  constexpr std::uint64_t kFirstSeven = (std::uint64_t{1} << 56) - 1;
  const TUint128 sixteen = ('0' + top) | (TUint128{middle} << 8) | (TUint128{last & kFirstSeven} << 72);
  const TUint128 shifted = sixteen >> (8 * (17 - count));
  const auto first = static_cast<std::uint64_t>(shifted);
  StoreWord(at, first);
  StoreWord(at + 8, static_cast<std::uint64_t>(shifted >> 64));
  at[count - 1] = static_cast<char>(last >> 56);
  return first;
}

// "0.000000" as the bytes of a word, the first character lowest.
constexpr std::uint64_t kZeroPoint = 0x3030303030302E30ULL;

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
  // The minus written always and passed over for a positive value: the sign
  // of the values of a row follows no pattern a branch could learn.
  char* p = out;
  *p = '-';
  p += std::signbit(x) ? 1 : 0;
  if (fixedLength <= scientificLength) {
    if (e < 0) {
      // 0.000ddd: "0." and as many zeros as the word holds, the digits after
      // the zeros wanted (at most three: the exponent form is shorter).
      StoreWord(p, kZeroPoint);
      p += 1 - e;
      WriteDigits(p, decimal.digits, n);
      return p + n;
    }
    if (n <= e + 1) {
      // ddd000: the double's own integer below kExactIntegers.
      if (std::fabs(x) >= kExactIntegers) return library();
      WriteDigits(p, decimal.digits, n);
      p += n;
      for (int k = n; k <= e; ++k) *p++ = '0';
      return p;
    }
    // ddd.ddd: the digits one place to the right, then the first e + 1
    // moved back before the point. Up to seven of them in one word: its
    // bytes from the point on move up one, the eighth digit being in place
    // already after it.
    const std::uint64_t first = WriteDigits(p + 1, decimal.digits, n);
    if (e < 7) {
      const std::uint64_t before = (std::uint64_t{1} << (8 * (e + 1))) - 1;
      StoreWord(p, (first & before) | (std::uint64_t{'.'} << (8 * (e + 1))) | ((first & ~before) << 8));
    } else {
      for (int k = 0; k <= e; ++k) p[k] = p[k + 1];
      p[e + 1] = '.';
    }
    return p + 1 + n;
  }
  // d.ddde+XX
  WriteDigits(p + 1, decimal.digits, n);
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
