// A whole vector read from pasted text: which texts are six numbers, how
// they are separated, and which numbers the field would not read whole.

#include "text/PastedVector.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using text::EPastedVector;

struct PasteCase {
  const char* what;
  std::string text;
  EPastedVector kind;
  std::array<const char*, 6> numbers;  // Vector and NotWhole
  std::size_t not_whole;               // NotWhole
};

const PasteCase kPasteCases[] = {
    {"a spreadsheet row",
     "-2024.6587540630591775\t6474.2\t-12.5\t-7123.123456789\t1.5\t2.5\n",
     EPastedVector::Vector,
     {"-2024.6587540630591775", "6474.2", "-12.5", "-7123.123456789", "1.5", "2.5"},
     0},
    {"blanks, several in a row", "  1   2 3 4 5 6  ", EPastedVector::Vector, {"1", "2", "3", "4", "5", "6"}, 0},
    {"a column, CR LF",
     "1e3\r\n-2E-3\r\n+3.\r\n.4\r\n5\r\n6\r\n",
     EPastedVector::Vector,
     {"1e3", "-2E-3", "+3.", ".4", "5", "6"},
     0},
    {"semicolons", "1;2;3;4;5;6", EPastedVector::Vector, {"1", "2", "3", "4", "5", "6"}, 0},
    {"commas with no decimal comma",
     "6778.137,0,0,0,7612.1,0",
     EPastedVector::Vector,
     {"6778.137", "0", "0", "0", "7612.1", "0"},
     0},
    {"commas and blanks", "1.5, 2.5, 3, 4, 5, 6", EPastedVector::Vector, {"1.5", "2.5", "3", "4", "5", "6"}, 0},
    {"whole numbers and commas", "1,2,3,4,5,6", EPastedVector::Vector, {"1", "2", "3", "4", "5", "6"}, 0},
    // A decimal comma makes every comma part of its number: six numbers, the
    // first that the field would read as 6778 alone is named.
    {"decimal commas",
     "6778,137\t0\t0\t0\t7612,1\t0",
     EPastedVector::NotWhole,
     {"6778,137", "0", "0", "0", "7612,1", "0"},
     0},
    {"a unit after a number", "1 2 3km 4 5 6", EPastedVector::NotWhole, {"1", "2", "3km", "4", "5", "6"}, 2},
    {"an out-of-range number is whole",
     "1e400 2 3 4 5 6",
     EPastedVector::Vector,
     {"1e400", "2", "3", "4", "5", "6"},
     0},
    {"five numbers", "1 2 3 4 5", EPastedVector::NotAVector, {}, 0},
    {"seven numbers", "1 2 3 4 5 6 7", EPastedVector::NotAVector, {}, 0},
    {"six words", "the vector is not here yet", EPastedVector::NotAVector, {}, 0},
    {"a word among numbers", "1 2 3 x 5 6", EPastedVector::NotAVector, {}, 0},
    {"a lone sign", "1 2 3 - 5 6", EPastedVector::NotAVector, {}, 0},
    {"one number", "6778.137", EPastedVector::NotAVector, {}, 0},
    {"nothing", "", EPastedVector::NotAVector, {}, 0},
    // Three numbers with decimal commas, not six separated by commas.
    {"three decimal commas", "1,2 3,4 5,6", EPastedVector::NotAVector, {}, 0},
};

TEST(PastedVector, ReadsSixNumbersOrSaysWhyNot) {
  for (const PasteCase& c : kPasteCases) {
    SCOPED_TRACE(c.what);
    const text::TPastedVector read = text::ReadPastedVector(c.text);
    EXPECT_EQ(read.kind, c.kind);
    if (c.kind == EPastedVector::NotAVector) continue;
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(read.numbers[k], c.numbers[k]) << k;
    if (c.kind == EPastedVector::NotWhole) {
      EXPECT_EQ(read.not_whole, c.not_whole);
    }
  }
}

}  // namespace
