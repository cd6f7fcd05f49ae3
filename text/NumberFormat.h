#pragma once
// Numbers written as text: on the screen's fields, in the files the program
// reads back, in the batch converter's rows. Always the "C" locale's full
// stop, never a thousands separator, whatever the user's locale.

#include <cstddef>
#include <cstdint>
#include <string>

namespace text {

// `x` in fixed-point notation with exactly `decimals` digits after a full stop
// (none and no point for 0), a leading minus for negative values, no grouping:
// printf's "%.<decimals>f" in the "C" locale. The whole text, whatever its
// length. A negative `decimals` counts as 0.
std::string FormatFixed(double x, int decimals);

// The shortest text that reads back as exactly `x` (std::to_chars without a
// format): "0" for zero, "-0" for minus zero, "2451897.5", "1e-05",
// "6.02214076e+23". An infinity and a NaN come out as "inf", "-inf" and "nan".
std::string ShortestText(double x);

// `n` in decimal, "-" before a negative value.
std::string IntegerText(std::int32_t n);

// Room enough for any shortest text: the longest, "-2.2250738585072014e-308",
// takes 24 characters.
inline constexpr std::size_t kShortestRoom = 32;

// The shortest text written at `out`, which has kShortestRoom characters of
// room; returns the end of the text. Bytes after the end, within the room,
// may be overwritten too (digits are stored a word at a time).
char* WriteShortest(char* out, double x);

// The same appended to `out`, for writers that build a row in one buffer.
void AppendShortest(std::string& out, double x);
void AppendFixed(std::string& out, double x, int decimals);

}  // namespace text
