// Reading the autosave file back: the same values from any arrangement of
// white space, every value of a damaged file that can be read and none that
// cannot, and an exact round trip of whatever the writer writes.

#include "AutosaveFixtures.h"
#include "io/AutosaveRead.h"
#include "io/AutosaveWrite.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

namespace {

using autosave_test::FreshValues;
using autosave_test::kFreshFile;

// Bitwise equality: -0 differs from 0, and a wrong last bit shows.
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Compares the slots of `read` with `expected` one by one; `only_read`
// restricts the comparison to the slots that were read.
void ExpectValues(const io::TAutosaveRead& read, const io::TAutosaveValues& expected, bool only_read = false) {
  for (std::size_t k = 0; k < io::kAutosaveLayout.size(); ++k) {
    if (only_read && !read.read[k]) continue;
    const auto& slot = io::kAutosaveLayout[k];
    std::visit(
        [&](auto member) {
          if constexpr (std::is_same_v<decltype(member), io::TRealMember>)
            EXPECT_TRUE(Same(read.values.*member, expected.*member))
                << slot.control << ": " << read.values.*member << " vs " << expected.*member;
          else
            EXPECT_EQ(read.values.*member, expected.*member) << slot.control;
        },
        slot.member);
  }
}

std::vector<std::string> Tokens(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> tokens;
  for (std::string t; in >> t;) tokens.push_back(t);
  return tokens;
}

std::string Join(const std::vector<std::string>& tokens, const std::string& gap, const std::string& end) {
  std::string text;
  for (std::size_t k = 0; k < tokens.size(); ++k) text += (k ? gap : "") + tokens[k];
  return text + end;
}

TEST(AutosaveRead, TheLiteralFileGivesTheFreshValues) {
  const io::TAutosaveRead read = io::ParseAutosave(kFreshFile);
  EXPECT_TRUE(read.read.all());
  ExpectValues(read, FreshValues());
}

// The line structure is not checked: the same tokens in the same order read
// the same, whatever white space separates them.
TEST(AutosaveRead, AnyWhiteSpaceBetweenValuesReadsTheSame) {
  const auto tokens = Tokens(kFreshFile);
  ASSERT_EQ(tokens.size(), io::kAutosaveValueCount);
  std::string lf = kFreshFile;
  for (std::size_t at; (at = lf.find("\r\n")) != std::string::npos;) lf.erase(at, 1);
  const std::string variants[] = {
      lf,                                                       // LF line ends
      Join(tokens, " ", "\r\n"),                                // everything on one line
      Join(tokens, "\n", "\n"),                                 // one value per line
      Join(tokens, " \t  ", " "),                               // tabs and runs of blanks
      "\r\n\r\n  " + Join(tokens, "\r\n\r\n", "\r\n\r\n\r\n"),  // blank lines around
      Join(tokens, "\v\f", "\r"),                               // the other white space of the C locale
      kFreshFile + "1 2 3 extra tokens\r\n",                    // tokens past the 58th are ignored
  };
  for (const auto& text : variants) {
    const io::TAutosaveRead read = io::ParseAutosave(text);
    EXPECT_TRUE(read.read.all()) << text;
    ExpectValues(read, FreshValues());
  }
}

struct TokenCase {
  std::size_t slot;   // index into kAutosaveLayout
  const char* token;  // put in place of the fresh file's token
  bool reads;
  double value;  // when it reads (a state: 1 or 0)
};

constexpr std::size_t kSlotA = 0;  // FEdit_A, a real
constexpr std::size_t kSlotCheck1 = 11;
constexpr std::size_t kSlotYear = 41;  // an integer
constexpr std::size_t kSlotJD = 47;    // a real

// Whether a token is a value of its form, from the grammar of each form.
const TokenCase kTokenCases[] = {
    {kSlotA, "6778.137", true, 6778.137},
    {kSlotA, "-6.778137e+03", true, -6778.137},
    {kSlotA, "+.5", true, 0.5},
    {kSlotA, "5.", true, 5.0},
    {kSlotA, "1E3", true, 1000.0},
    {kSlotA, "1e-400", true, 0.0},  // below the range: the nearest double, 0
    {kSlotA, "12abc", false, 0},    // a number followed by more
    {kSlotA, "1,5", false, 0},      // a decimal comma
    {kSlotA, "1e", false, 0},
    {kSlotA, "1e+", false, 0},
    {kSlotA, ".", false, 0},
    {kSlotA, "-", false, 0},
    {kSlotA, "--1", false, 0},
    {kSlotA, "0x10", false, 0},  // no hexadecimal
    {kSlotA, "inf", false, 0},   // no words
    {kSlotA, "-infinity", false, 0},
    {kSlotA, "nan", false, 0},
    {kSlotA, "1e999", false, 0},  // beyond the double range
    {kSlotA, "-1e999", false, 0},
    {kSlotJD, "2451897.5", true, 2451897.5},
    {kSlotJD, "2.4519e+06", true, 2451900.0},  // an older file's six digits
    {kSlotYear, "2024", true, 2024},
    {kSlotYear, "+12", true, 12},
    {kSlotYear, "-3", true, -3},
    {kSlotYear, "2147483647", true, 2147483647},
    {kSlotYear, "-2147483648", true, -2147483648.0},
    {kSlotYear, "2147483648", false, 0},  // beyond 32 bits
    {kSlotYear, "-2147483649", false, 0},
    {kSlotYear, "12.7", false, 0},  // a real is no integer
    {kSlotYear, "1e3", false, 0},
    {kSlotYear, "+-5", false, 0},
    {kSlotYear, "-+5", false, 0},
    {kSlotYear, "+", false, 0},
    {kSlotYear, "20x", false, 0},
    {kSlotCheck1, "1", true, 1},
    {kSlotCheck1, "0", true, 0},
    {kSlotCheck1, "2", false, 0},
    {kSlotCheck1, "-1", false, 0},
    {kSlotCheck1, "01", false, 0},
    {kSlotCheck1, "true", false, 0},
};

double SlotValue(const io::TAutosaveValues& v, std::size_t slot) {
  return std::visit([&](auto member) { return static_cast<double>(v.*member); }, io::kAutosaveLayout[slot].member);
}

// A bad token leaves its own slot unread and no other: the values after it
// still go to their own fields.
TEST(AutosaveRead, EachTokenReadsOnlyAsAValueOfItsForm) {
  auto tokens = Tokens(kFreshFile);
  for (const auto& c : kTokenCases) {
    auto changed = tokens;
    changed[c.slot] = c.token;
    const io::TAutosaveRead read = io::ParseAutosave(Join(changed, " ", "\r\n"));
    EXPECT_EQ(read.read[c.slot], c.reads) << io::kAutosaveLayout[c.slot].control << " \"" << c.token << "\"";
    EXPECT_EQ(read.read.count(), io::kAutosaveValueCount - (c.reads ? 0 : 1)) << c.token;
    if (c.reads) {
      EXPECT_EQ(SlotValue(read.values, c.slot), c.value) << c.token;
    }
    // Every other slot keeps the fresh file's value.
    io::TAutosaveValues expected = FreshValues();
    std::visit([&](auto member) { expected.*member = read.values.*member; }, io::kAutosaveLayout[c.slot].member);
    ExpectValues(read, expected);
  }
}

// The head of a longer file, cut anywhere, reads a leading run of whole
// values, each with its full value, and never a number cut short: "200" of
// "2000" is not a year.
TEST(AutosaveRead, HeadCutAnywhereReadsOnlyItsWholeValues) {
  std::size_t last_count = 0;
  for (std::size_t length = 0; length <= kFreshFile.size(); ++length) {
    const io::TAutosaveRead read =
        io::ParseAutosave(std::string_view(kFreshFile).substr(0, length), io::ETextEnd::CutShort);
    const std::size_t count = read.read.count();
    for (std::size_t k = 0; k < count; ++k) EXPECT_TRUE(read.read[k]) << "length " << length << " slot " << k;
    EXPECT_GE(count, last_count) << "length " << length;
    ExpectValues(read, FreshValues(), true);
    last_count = count;
  }
  EXPECT_EQ(last_count, io::kAutosaveValueCount);

  // Cut inside the year, and just after it before the blank.
  const std::size_t year_at = kFreshFile.find("2000");
  const auto head = [&](std::size_t n) { return io::ParseAutosave(kFreshFile.substr(0, n), io::ETextEnd::CutShort); };
  EXPECT_FALSE(head(year_at + 3).read[kSlotYear]);
  EXPECT_FALSE(head(year_at + 4).read[kSlotYear]);
  EXPECT_TRUE(head(year_at + 5).read[kSlotYear]);
}

// A whole file reads its last token like any other, with or without the
// final line end: a hand-edited file without the last CR LF keeps FEdit_a33.
TEST(AutosaveRead, LastTokenWithoutLineEndIsRead) {
  for (const std::string_view ending : {"\r\n", "\n", "", " "}) {
    std::string text = kFreshFile.substr(0, kFreshFile.rfind("\r\n"));
    text += ending;
    const io::TAutosaveRead read = io::ParseAutosave(text);
    EXPECT_TRUE(read.read.all()) << "ending of " << ending.size() << " bytes";
    ExpectValues(read, FreshValues());
  }
  // A last value that differs shows it was read from the text, not kept.
  std::string changed = kFreshFile.substr(0, kFreshFile.rfind("\r\n"));
  changed.replace(changed.find_last_not_of("0123456789.-+e") + 1, std::string::npos, "0.25");
  EXPECT_EQ(io::ParseAutosave(changed).values.a33, 0.25);
  EXPECT_FALSE(io::ParseAutosave(changed, io::ETextEnd::CutShort).read[io::kAutosaveValueCount - 1]);
}

// Bytes of any kind, NULs included, and very long tokens: nothing breaks,
// and whatever reads as a real is finite.
TEST(AutosaveRead, BinaryAndHugeTextsReadWithoutHarm) {
  std::mt19937 random(20240611);
  std::vector<std::string> texts;
  for (int n = 0; n < 200; ++n) {
    std::string bytes(static_cast<std::size_t>(random() % 2000), '\0');
    for (char& b : bytes) b = static_cast<char>(random() % 256);
    texts.push_back(bytes);
  }
  texts.push_back(std::string(100000, '9') + " 1\r\n");         // 1e100000: beyond the range
  texts.push_back("0." + std::string(100000, '0') + "1 \r\n");  // below the range: 0
  texts.push_back(std::string(1000000, ' ') + kFreshFile);      // a megabyte of blanks first
  texts.push_back(std::string("0 0\0 0", 6) + " 0 0 0\r\n");    // a NUL inside a token
  for (const auto& text : texts) {
    const io::TAutosaveRead read = io::ParseAutosave(text);
    for (std::size_t k = 0; k < io::kAutosaveLayout.size(); ++k)
      if (read.read[k]) {
        EXPECT_TRUE(std::isfinite(SlotValue(read.values, k))) << k;
      }
  }
  EXPECT_FALSE(io::ParseAutosave(texts[200]).read[0]);
  EXPECT_TRUE(io::ParseAutosave(texts[201]).read[0]);
  EXPECT_EQ(io::ParseAutosave(texts[201]).values.A, 0.0);
  EXPECT_TRUE(io::ParseAutosave(texts[202]).read.all());
  const io::TAutosaveRead nul = io::ParseAutosave(texts[203]);
  EXPECT_TRUE(nul.read[0]);
  EXPECT_FALSE(nul.read[1]);  // "0\0" is no number
  EXPECT_TRUE(nul.read[2]);
}

// Whatever values the writer takes, the reader gives the same ones back, bit
// for bit: reals drawn over every finite bit pattern, integers over 32
// bits, states at random. Seeded, so a failure repeats.
TEST(AutosaveRead, WhatTheWriterWritesReadsBackExactly) {
  std::mt19937_64 random(0x5eed0a7052a7e);
  for (int n = 0; n < 500; ++n) {
    io::TAutosaveValues v;
    for (const auto& slot : io::kAutosaveLayout) {
      std::visit(
          [&](auto member) {
            using Member = decltype(member);
            if constexpr (std::is_same_v<Member, io::TRealMember>) {
              double x;
              do x = std::bit_cast<double>(random());
              while (!std::isfinite(x));
              v.*member = x;
            } else if constexpr (std::is_same_v<Member, io::TIntegerMember>) {
              v.*member = static_cast<std::int32_t>(static_cast<std::uint32_t>(random()));
            } else {
              v.*member = (random() & 1) != 0;
            }
          },
          slot.member);
    }
    const io::TAutosaveRead read = io::ParseAutosave(io::FormatAutosave(v));
    ASSERT_TRUE(read.read.all()) << io::FormatAutosave(v);
    ExpectValues(read, v);
  }
}

}  // namespace
