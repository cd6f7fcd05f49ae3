// The shortest text of a double (text/NumberFormat.h) against std::to_chars,
// which defines it: written texts by hand for the forms and edges, then
// every kind of double where the digit search can go wrong, byte for byte.

#include "text/NumberFormat.h"
#include "text/ShortestDecimal.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

std::string LibraryText(double x) {
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, x);
  return std::string(buffer, r.ptr);
}

std::string OurText(double x) {
  char buffer[text::kShortestRoom];
  return std::string(buffer, text::WriteShortest(buffer, x));
}

double FromBits(std::uint64_t bits) { return std::bit_cast<double>(bits); }

// c 2^q for a normal double: 2^52 <= c < 2^53.
double Make(std::uint64_t c, int q) {
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << 52) - 1;
  return FromBits(static_cast<std::uint64_t>(q + 1075) << 52 | (c & kFraction));
}

// Counts the doubles whose texts differ, printing the first few.
class TMismatches {
public:
  void Check(double x) {
    const std::string ours = OurText(x), library = LibraryText(x);
    if (ours == library) return;
    if (++count_ <= 10) ADD_FAILURE() << std::hexfloat << x << ": written " << ours << ", to_chars " << library;
  }
  int Count() const { return count_; }

private:
  int count_ = 0;
};

struct TextCase {
  double x;
  const char* text;
};

// Where each text comes from: the shortest decimal worked by hand, and the
// notation std::to_chars picks (fixed unless the exponent form is shorter).
const TextCase kTexts[] = {
    {1.0, "1"},
    {-2.5, "-2.5"},
    {0.1, "0.1"},
    {0.001, "0.001"},   // fixed and exponent form both 5 long: fixed
    {0.0001, "1e-04"},  // the exponent form shorter
    {123456.0, "123456"},
    {1e22, "1e+22"},
    {10000.0, "10000"},  // tie of lengths: fixed
    {100000.0, "1e+05"},
    {2451897.5, "2451897.5"},
    {6.02214076e23, "6.02214076e+23"},
    {5e-324, "5e-324"},  // the least subnormal: one digit
    {1e-323, "1e-323"},
    {2.2250738585072014e-308, "2.2250738585072014e-308"},
    {1.7976931348623157e308, "1.7976931348623157e+308"},
    {9007199254740993.0, "9007199254740992"},        // 2^53 + 1 rounds to 2^53
    {1152921504606846976.0, "1152921504606846976"},  // 2^60: the integer in full, fixed being shorter
    {0.3, "0.3"},
    {2.0 / 3.0, "0.6666666666666666"},
    {1e21, "1e+21"},
    {0.0, "0"},
    {-0.0, "-0"},
    {std::numeric_limits<double>::infinity(), "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf"},
};

TEST(ShortestText, WrittenByHand) {
  for (const TextCase& c : kTexts) {
    EXPECT_EQ(OurText(c.x), c.text) << std::hexfloat << c.x;
    EXPECT_EQ(LibraryText(c.x), c.text) << "the case itself: " << std::hexfloat << c.x;
  }
}

TEST(ShortestText, RandomBitPatternsAsToChars) {
  std::mt19937_64 random(20240615);
  TMismatches mismatches;
  for (int k = 0; k < 2000000; ++k) {
    const double x = FromBits(random());
    if (std::isfinite(x)) mismatches.Check(x);
  }
  EXPECT_EQ(mismatches.Count(), 0);
}

// The lower end of each binade, where the interval is uneven and the power
// of ten may be the one below, and the doubles next to it.
TEST(ShortestText, BinadeEdgesAsToChars) {
  TMismatches mismatches;
  for (std::uint64_t exponent = 1; exponent < 2047; ++exponent)
    for (int step = -3; step <= 3; ++step)
      mismatches.Check(FromBits((exponent << 52) + static_cast<std::uint64_t>(static_cast<std::int64_t>(step))));
  EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ShortestText, SubnormalsAsToChars) {
  TMismatches mismatches;
  for (std::uint64_t bits = 1; bits < 200000; ++bits) mismatches.Check(FromBits(bits));
  for (std::uint64_t bits = (std::uint64_t{1} << 52) - 1000; bits < (std::uint64_t{1} << 52); ++bits)
    mismatches.Check(FromBits(bits));
  EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ShortestText, PowersOfTenAndNeighboursAsToChars) {
  TMismatches mismatches;
  for (int k = -323; k <= 308; ++k) {
    const double p = std::strtod(("1e" + std::to_string(k)).c_str(), nullptr);
    for (int step = -3; step <= 3; ++step)
      mismatches.Check(
          FromBits(std::bit_cast<std::uint64_t>(p) + static_cast<std::uint64_t>(static_cast<std::int64_t>(step))));
  }
  EXPECT_EQ(mismatches.Count(), 0);
}

// Doubles whose interval ends, scaled by 10^-k, are integers: the quarters
// 4c - 2, 4c or 4c + 2 a multiple of 5^k with 2^q 10^-k otherwise whole.
TEST(ShortestText, IntervalEndsOnWholeDecimalsAsToChars) {
  std::mt19937_64 random(5);
  TMismatches mismatches;
  std::uint64_t five = 1;
  for (int k = 1; k <= 23; ++k) {
    five *= 5;
    for (int q = 3; q <= 80; ++q)
      for (int offset = -2; offset <= 2; offset += 2)
        for (int n = 0; n < 40; ++n) {
          // A multiple of 5^k that is 4c + offset for a 53-bit c.
          const std::uint64_t multiple = (random() % ((std::uint64_t{1} << 55) / five)) * five;
          const std::int64_t quarters = static_cast<std::int64_t>(multiple) - offset;
          if (quarters % 4 != 0) continue;
          const std::int64_t c = quarters / 4;
          if (c < (std::int64_t{1} << 52) || c >= (std::int64_t{1} << 53)) continue;
          mismatches.Check(Make(static_cast<std::uint64_t>(c), q));
        }
  }
  EXPECT_EQ(mismatches.Count(), 0);
}

// Numbers as rows hold them: a few digits before the point, up to 17 in all.
TEST(ShortestText, RowValuesAsToChars) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> kilometres(-50000.0, 50000.0);
  TMismatches mismatches;
  for (int k = 0; k < 500000; ++k) {
    const double x = kilometres(random);
    mismatches.Check(x);
    mismatches.Check(x * 1e-9);
    mismatches.Check(std::round(x));
    mismatches.Check(std::round(x * 1000.0) / 1000.0);
  }
  for (int q = -60; q <= 80; ++q)
    for (int k = 0; k < 5000; ++k) mismatches.Check(Make((std::uint64_t{1} << 52) | random(), q));
  EXPECT_EQ(mismatches.Count(), 0);
}

TEST(ShortestDecimal, DigitsWithoutTrailingZeros) {
  const text::TDecimal d = text::ShortestDecimal(1500.0);
  EXPECT_EQ(d.digits, 15u);
  EXPECT_EQ(d.exponent, 2);
  const text::TDecimal tiny = text::ShortestDecimal(5e-324);
  EXPECT_EQ(tiny.digits, 5u);
  EXPECT_EQ(tiny.exponent, -324);
  const text::TDecimal third = text::ShortestDecimal(-1.0 / 3.0);
  EXPECT_EQ(third.digits, 3333333333333333u);
  EXPECT_EQ(third.exponent, -16);
}

}  // namespace
