#pragma once
// The numeric field's reading of a text.
//
// Reading follows the C library's atof grammar in the "C" locale, whatever
// the user's locale: leading blanks, an optional sign, digits with an optional
// full stop, an optional exponent; the rest of the text is ignored. Unlike
// strtod and std::from_chars it accepts no hexadecimal numbers and no "inf",
// "infinity" or "nan" words: those read as 0, or as their numeric prefix.

#include <cstddef>
#include <string_view>

namespace text {

struct TNumberPrefix {
  double value = 0.0;      // 0 when no number starts the text
  std::size_t length = 0;  // characters taken, blanks included; 0 when none
};

// The number at the start of `text` and how much of the text it took. A value
// beyond the double range reads as an infinity of its sign, one below it as 0
// or a denormal, as strtod gives them.
TNumberPrefix ReadNumberPrefix(std::string_view text);

// ReadNumberPrefix(text).value: the field's reading.
double ReadFieldNumber(std::string_view text);

}  // namespace text
