#pragma once
// Numbers scaled by powers of ten as decimal texts, so that no binary
// rounding enters: a message's km/s become the rows' m/s ("7.546053290"
// gives "7546.053290") and back exactly as the texts say them, not as the
// nearest double of a product of doubles, which misses the typed value in
// the last bit for about one velocity in four.

#include "text/WholeNumber.h"

#include <optional>
#include <string>
#include <string_view>

namespace text {

// `number` times 10^`power`, exactly: the decimal point moved, or the
// exponent changed when the text has one; nothing for a text that is not a
// number (an optional sign, digits with an optional point, an optional
// exponent).
std::optional<std::string> ScaledDecimal(std::string_view number, int power);
// The same into `out` (its room kept: a writer of millions of numbers makes
// no allocation for each); false, `out` unspecified, for a text that is not
// a number.
bool ScaledDecimalInto(std::string& out, std::string_view number, int power);

// `number` in plain decimal, an exponent worked into the digits: "1e-05" is
// "0.00001"; nothing for a text that is not a number.
std::optional<std::string> PlainDecimal(std::string_view number);

// The token read as ReadWholeNumber reads the text of ScaledDecimal(token,
// power): the double nearest the exact scaled value.
TNumber ReadScaledNumber(std::string_view token, int power);

}  // namespace text
