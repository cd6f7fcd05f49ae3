// Splitting rows into values and reading each value as a whole number.

#include "rows/RowText.h"
#include "text/WholeNumber.h"
#include "text/FieldNumber.h"
#include "text/NumberFormat.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using text::ENumberStatus;

struct SplitCase {
  const char* line;
  std::vector<std::string> values;  // the values kept, in order
  std::size_t count;                // values counted
  std::size_t emptyAt;              // column of the first empty value
};

// Expected values by reading the line by hand under the rules of RowText.h.
const SplitCase kSplitCases[] = {
    {"", {}, 0, 0},
    {"   \t  ", {}, 0, 0},
    {"# only a comment", {}, 0, 0},
    {"1 2 3", {"1", "2", "3"}, 3, 0},
    {"  1\t\t2   3  ", {"1", "2", "3"}, 3, 0},
    {"1,2,3", {"1", "2", "3"}, 3, 0},
    {"1 , 2 ,3", {"1", "2", "3"}, 3, 0},
    {"1\t,\t2", {"1", "2"}, 2, 0},
    {"1 2 # 3 4", {"1", "2"}, 2, 0},
    {"1 2\r", {"1", "2"}, 2, 0},          // CRLF line end
    {"1,,3", {"1", "3"}, 3, 3},          // a missing CSV value is an empty value
    {"1, ,3", {"1", "3"}, 3, 4},         // the column of the comma closing the empty value
    {",1", {"1"}, 2, 1},
    {"1,", {"1"}, 2, 3},
    {"1,2, # comment", {"1", "2"}, 3, 5},
    {"a;b c", {"a;b", "c"}, 2, 0},       // a semicolon is part of a value
};

TEST(SplitRow, SeparatorsCommentsAndEmptyValues) {
  for (const SplitCase& c : kSplitCases) {
    const rows::TRowTokens row = rows::SplitRow(c.line);
    EXPECT_EQ(row.count, c.count) << '"' << c.line << '"';
    EXPECT_EQ(row.emptyAt, c.emptyAt) << '"' << c.line << '"';
    std::vector<std::string> kept;
    for (std::size_t k = 0; k < row.count && k < rows::kMaxTokens; ++k)
      if (!row.tokens[k].text.empty()) kept.emplace_back(row.tokens[k].text);
    EXPECT_EQ(kept, c.values) << '"' << c.line << '"';
  }
}

TEST(SplitRow, ColumnsAreOneBasedByteOffsets) {
  const rows::TRowTokens row = rows::SplitRow("  12,\tab  x");
  ASSERT_EQ(row.count, 3u);
  EXPECT_EQ(row.tokens[0].column, 3u);
  EXPECT_EQ(row.tokens[1].column, 7u);
  EXPECT_EQ(row.tokens[2].column, 11u);
  EXPECT_EQ(row.endColumn, 12u);  // just after the last character
}

TEST(SplitRow, CountsValuesBeyondThoseItKeeps) {
  std::string line;
  for (int k = 0; k < 40; ++k) line += "1 ";
  const rows::TRowTokens row = rows::SplitRow(line);
  EXPECT_EQ(row.count, 40u);
}

struct NumberCase {
  const char* token;
  text::ENumberStatus status;
  double value;  // for Ok
};

// Values by the atof grammar; "not a number" wherever the grammar stops
// before the end of the token.
const NumberCase kNumberCases[] = {
    {"0", text::ENumberStatus::Ok, 0.0},
    {"-0.25", text::ENumberStatus::Ok, -0.25},
    {"+7", text::ENumberStatus::Ok, 7.0},
    {".5", text::ENumberStatus::Ok, 0.5},
    {"5.", text::ENumberStatus::Ok, 5.0},
    {"1e3", text::ENumberStatus::Ok, 1000.0},
    {"1E+3", text::ENumberStatus::Ok, 1000.0},
    {"2.5e-2", text::ENumberStatus::Ok, 0.025},
    {"6378.137", text::ENumberStatus::Ok, 6378.137},
    {"1e-400", text::ENumberStatus::Ok, 0.0},  // below the range: strtod's 0
    {"1e999", text::ENumberStatus::OutOfRange, 0.0},
    {"-1e999", text::ENumberStatus::OutOfRange, 0.0},
    {"", text::ENumberStatus::NotANumber, 0.0},
    {"-", text::ENumberStatus::NotANumber, 0.0},
    {".", text::ENumberStatus::NotANumber, 0.0},
    {"1e", text::ENumberStatus::NotANumber, 0.0},
    {"1e+", text::ENumberStatus::NotANumber, 0.0},
    {"12km", text::ENumberStatus::NotANumber, 0.0},  // the field would read 12: here it is an error
    {"1.2.3", text::ENumberStatus::NotANumber, 0.0},
    {"0x1A", text::ENumberStatus::NotANumber, 0.0},
    {"inf", text::ENumberStatus::NotANumber, 0.0},
    {"nan", text::ENumberStatus::NotANumber, 0.0},
    {"+-1", text::ENumberStatus::NotANumber, 0.0},
    {"1;", text::ENumberStatus::NotANumber, 0.0},
};

TEST(ReadWholeNumber, WholeTokensOnly) {
  for (const NumberCase& c : kNumberCases) {
    const text::TNumber n = text::ReadWholeNumber(c.token);
    EXPECT_EQ(n.status, c.status) << '"' << c.token << '"';
    if (c.status == text::ENumberStatus::Ok) {
      EXPECT_EQ(n.value, c.value) << '"' << c.token << '"';
    }
  }
}

// Every number the fast reader accepts must be, bit for bit, the number the
// window's field reads from the same text.
TEST(ReadWholeNumber, BitIdenticalToTheFieldReader) {
  std::mt19937_64 random(20240301);
  std::uniform_int_distribution<int> digitCount(0, 20), digit(0, 9), exponent(-330, 330), pick(0, 5);
  const auto digits = [&](int n) {
    std::string s;
    for (int k = 0; k < n; ++k) s += static_cast<char>('0' + digit(random));
    return s;
  };
  const std::vector<std::string> edges = {"2.2250738585072011e-308", "2.2250738585072012e-308",
                                          "4.9406564584124654e-324", "2.4703282292062327e-324",
                                          "1.7976931348623157e308",  "1.7976931348623158e308",
                                          "9007199254740993",        "0.1000000000000000055511151231257827"};
  std::vector<std::string> texts = edges;
  for (int k = 0; k < 200000; ++k) {
    std::string t;
    if (pick(random) == 0) t += '-';
    if (pick(random) == 1) t += '+';
    t += digits(digitCount(random));
    if (pick(random) < 4) {
      t += '.';
      t += digits(digitCount(random));
    }
    if (pick(random) < 2) {
      t += pick(random) < 3 ? 'e' : 'E';
      t += std::to_string(exponent(random));
    }
    texts.push_back(t);
  }
  // Numbers as files hold them: fixed and exponent forms of every precision.
  std::uniform_real_distribution<double> magnitude(-1e6, 1e6);
  std::uniform_int_distribution<int> precision(0, 20);
  for (int k = 0; k < 100000; ++k) {
    char text[64];
    std::snprintf(text, sizeof text, k % 2 ? "%.*f" : "%.*e", precision(random), magnitude(random));
    texts.emplace_back(text);
  }
  std::size_t accepted = 0;
  for (const std::string& t : texts) {
    const text::TNumber n = text::ReadWholeNumber(t);
    const text::TNumberPrefix field = text::ReadNumberPrefix(t);
    const bool whole = field.length == t.size() && !t.empty();
    if (!whole) {
      EXPECT_EQ(n.status, text::ENumberStatus::NotANumber) << t;
      continue;
    }
    ++accepted;
    if (std::isinf(field.value)) {
      EXPECT_EQ(n.status, text::ENumberStatus::OutOfRange) << t;
    } else {
      ASSERT_EQ(n.status, text::ENumberStatus::Ok) << t;
      EXPECT_EQ(std::bit_cast<std::uint64_t>(n.value), std::bit_cast<std::uint64_t>(field.value)) << t;
    }
  }
  // The sample must exercise the accepting path, not only the refusals.
  EXPECT_GT(accepted, texts.size() / 2);
}

}  // namespace
