#pragma once
// Writing result numbers and messages into text buffers.

#include <string>
#include <string_view>

namespace batch {

// The shortest text that reads back to the same double (std::to_chars).
void AppendShortest(std::string& out, double x);

// Fixed point with `decimals` digits after the point, as the window's field
// shows a value (FormatFixed).
void AppendFixed(std::string& out, double x, int decimals);

// `text` quoted for a message: printable text and valid UTF-8 as they are,
// other bytes as \xHH, quotes and backslashes escaped, at most `limit` bytes
// of the text shown, then "...".
std::string Quoted(std::string_view text, std::size_t limit = 40);

}  // namespace batch
