#pragma once
// Quoting what a row held for a message.

#include <string>
#include <string_view>

namespace rows {

// `text` quoted for a message: printable text and valid UTF-8 as they are,
// other bytes as \xHH, quotes and backslashes escaped, at most `limit` bytes
// of the text shown, then "...".
std::string Quoted(std::string_view text, std::size_t limit = 40);

}  // namespace rows
