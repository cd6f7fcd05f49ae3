#pragma once
// Reading a token that must be one number and nothing else: a value of a
// batch row, a value of the autosave file.
//
// The grammar and the rounding are the numeric field's (FieldNumber.h): the
// value is to the bit what ReadNumberPrefix gives, but the whole token must
// be the number, with no blanks around it.

#include <cstdint>
#include <optional>
#include <string_view>

namespace text {

enum class ENumberStatus { Ok, NotANumber, OutOfRange };

struct TNumber {
  double value = 0.0;
  ENumberStatus status = ENumberStatus::NotANumber;
};

// Fast: the grammar is checked here; a number of at most 15 or so digits
// with a small exponent is one exact mantissa times or over an exact power
// of ten, a single correctly rounded operation; others go to
// std::from_chars, which rounds as strtod does; the rare cases from_chars
// leaves (beyond or below the double range) go to ReadNumberPrefix itself.
// A value beyond the double range is OutOfRange, with the infinity the field
// would read (the window refuses it as an overflow).
TNumber ReadWholeNumber(std::string_view token);

// A token of plain digits with at most one point (no exponent) times
// 10^`power`, read in one pass as ReadWholeNumber reads the token with the
// exponent `e<power>` put after it: the same mantissa and the same one
// correctly rounded operation. False where that reading would go another
// way (too many digits, a large power, any other text): the caller then
// reads the text with its exponent.
bool ReadScaledPlainDecimal(std::string_view token, int power, double& value);

// A token that is one decimal integer within 32 bits: an optional sign, then
// digits only; nothing otherwise.
std::optional<std::int32_t> ReadWholeInteger(std::string_view token);

}  // namespace text
