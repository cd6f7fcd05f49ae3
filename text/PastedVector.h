#pragma once
// Reading a whole state vector from pasted text, as engineers move vectors
// between tools: six numbers separated by blanks, tabs, semicolons or line
// ends, or by commas when no number uses a decimal comma ("1,5").
//
// Each number must be one the numeric field's reader takes whole
// (FieldNumber.h): a text such as "1,5" or "7000km" would be read as 1 or
// 7000 and is refused, never cut.

#include <array>
#include <cstddef>
#include <string_view>

namespace text {

inline constexpr std::size_t kVectorValueCount = 6;

enum class EPastedVector {
  NotAVector,  // not six numbers: the text is pasted as it is into one field
  NotWhole,    // six numbers, one of which the field would not read whole
  Vector,      // six numbers, each read whole
};

struct TPastedVector {
  EPastedVector kind = EPastedVector::NotAVector;
  // The six texts as they stand in the pasted text (Vector, NotWhole).
  std::array<std::string_view, kVectorValueCount> numbers{};
  // The first number not read whole (NotWhole), counted from 0.
  std::size_t not_whole = 0;
};

// The views point into `text`.
TPastedVector ReadPastedVector(std::string_view text);

}  // namespace text
