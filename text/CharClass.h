#pragma once
// The characters number text is made of, as the C library's "C" locale
// classifies them: every reader of numbers in the program asks these.

namespace text {

// isspace in the "C" locale: what atof skips before a number and what
// separates the tokens of a stream.
constexpr bool IsCBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace text
