// Reading and formatting a field's text: the C atof grammar in the "C"
// locale, and printf's fixed-point format, whatever the process locale.

#include "text/FieldNumber.h"
#include "text/WholeNumber.h"
#include "text/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct ReadCase {
  const char* text;
  double value;
  std::size_t length;  // characters taken, leading blanks included
};

// Expected values follow from the atof grammar by hand: the longest prefix
// of blanks, sign, digits, point and exponent; the rest is ignored.
// One case to a row, each beside its comment.
// clang-format off
const ReadCase kReadCases[] = {
    {"", 0.0, 0},
    {"   ", 0.0, 0},
    {"abc", 0.0, 0},
    {"-", 0.0, 0},
    {"+", 0.0, 0},
    {".", 0.0, 0},
    {"-.", 0.0, 0},
    {"42", 42.0, 2},
    {"  \t 42", 42.0, 6},
    {"+7", 7.0, 2},
    {"-0.25", -0.25, 5},
    {".5", 0.5, 2},
    {"5.", 5.0, 2},
    {"1e3", 1000.0, 3},
    {"1E+3", 1000.0, 4},
    {"2.5e-2", 0.025, 6},
    {"1e", 1.0, 1},             // no digit after e: the exponent is not taken
    {"1e+", 1.0, 1},
    {"1e-x", 1.0, 1},
    {"12.5 км", 12.5, 4},       // a unit after the number is ignored
    {"1,5", 1.0, 1},            // a comma is no decimal separator
    {"- 5", 0.0, 0},            // a blank between sign and digits ends the number
    {"0x1A", 0.0, 1},           // hexadecimal is not read: "0", then "x" stops
    {"0X10", 0.0, 1},
    {"inf", 0.0, 0},            // the words strtod accepts are not numbers here
    {"-infinity", 0.0, 0},
    {"nan", 0.0, 0},
    {"NAN(123)", 0.0, 0},
    {"1nan", 1.0, 1},
    {"00012", 12.0, 5},
    {"6378.137000", 6378.137, 11},
};
// clang-format on

TEST(FieldTextRead, FollowsTheAtofGrammar) {
  for (const auto& c : kReadCases) {
    const text::TNumberPrefix got = text::ReadNumberPrefix(c.text);
    EXPECT_EQ(got.value, c.value) << "text \"" << c.text << "\"";
    EXPECT_EQ(got.length, c.length) << "text \"" << c.text << "\"";
    EXPECT_EQ(text::ReadFieldNumber(c.text), c.value) << "text \"" << c.text << "\"";
  }
}

TEST(FieldTextRead, BeyondTheDoubleRangeGivesAnInfinityOfItsSign) {
  EXPECT_EQ(text::ReadFieldNumber("1e999"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(text::ReadFieldNumber("-1e999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(text::ReadFieldNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
  // Below the range: 0 with the sign kept, as strtod gives it.
  EXPECT_EQ(text::ReadFieldNumber("1e-999"), 0.0);
  EXPECT_TRUE(std::signbit(text::ReadFieldNumber("-1e-999")));
}

TEST(FieldTextRead, RoundsLongMantissasCorrectly) {
  // 0.1 written with many more digits than a double holds still reads as the
  // double nearest to the decimal value.
  EXPECT_EQ(text::ReadFieldNumber("0.1000000000000000055511151231257827"), 0.1);
  EXPECT_EQ(text::ReadFieldNumber("2451544.5"), 2451544.5);
  EXPECT_EQ(text::ReadFieldNumber("7000.123456789012345"), 7000.123456789012345);
}

// Sets LC_NUMERIC to a Russian locale, whose decimal separator is a comma.
// Where none is installed, one is compiled from the C library's locale
// sources into a scratch folder (no root needed). Null when neither works.
const char* SetDecimalCommaLocale() {
  if (const char* set = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8")) return set;
  const std::string folder = ::testing::TempDir() + "orbconv-locale";
  const std::string make =
      "mkdir -p '" + folder + "' && localedef -i ru_RU -f UTF-8 '" + folder + "/ru_RU.UTF-8' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) return nullptr;
  setenv("LOCPATH", folder.c_str(), 1);
  return std::setlocale(LC_NUMERIC, "ru_RU.UTF-8");
}

TEST(FieldTextRead, IgnoresTheProcessLocale) {
  // The window's users have a locale with a decimal comma, and Qt applies
  // the user's locale to the process: neither the reading nor the
  // formatting may follow it.
  if (SetDecimalCommaLocale() == nullptr) GTEST_SKIP() << "no Russian locale and no locale sources";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");  // the locale is really in force
  EXPECT_EQ(text::ReadFieldNumber("1.5"), 1.5);
  EXPECT_EQ(text::ReadFieldNumber("1,5"), 1.0);
  EXPECT_EQ(text::ReadFieldNumber("-2.5e-3"), -2.5e-3);
  EXPECT_EQ(text::FormatFixed(-0.25, 2), "-0.25");
  EXPECT_EQ(text::FormatFixed(6378.137, 3), "6378.137");
  std::setlocale(LC_NUMERIC, "C");
}

struct FormatCase {
  double value;
  int decimals;
  const char* text;
};

// Expected texts are printf's "%.Nf" in the C locale.
const FormatCase kFormatCases[] = {
    {0.5, 3, "0.500"},
    {42.0, 0, "42"},
    {-0.25, 2, "-0.25"},
    {2.5, 0, "2"},  // round half to even, as printf does
    {3.5, 0, "4"},
    {0.0, 7, "0.0000000"},
    {-0.0, 2, "-0.00"},
    {123456.0, 16, "123456.0000000000000000"},  // 23 characters, nothing cut
    {-1234567.890625, 16, "-1234567.8906250000000000"},
    {2451898.5, 3, "2451898.500"},
    {1e22, 0, "10000000000000000000000"},
    {1.0, -3, "1"},  // a negative count acts as 0
    {0.1, 20, "0.10000000000000000555"},
};

TEST(FieldTextFormat, WritesFixedPointWithExactlyTheDecimalsAsked) {
  for (const auto& c : kFormatCases)
    EXPECT_EQ(text::FormatFixed(c.value, c.decimals), c.text) << c.value << " with " << c.decimals;
}

TEST(FieldTextFormat, WritesTheWholeTextOfTheLargestValues) {
  const std::string text = text::FormatFixed(-std::numeric_limits<double>::max(), 16);
  EXPECT_EQ(text.size(), 1u + 309u + 1u + 16u);
  EXPECT_EQ(text.substr(0, 4), "-179");
  EXPECT_EQ(text::ReadFieldNumber(text), -std::numeric_limits<double>::max());
}

}  // namespace
