#pragma once
// White-space-separated tokens, as a C++ stream reads them with >>: the
// autosave file's values are such tokens, and its line structure is not
// checked.

#include <cstddef>
#include <string_view>

namespace text {

// The token that starts at or after `pos` in `text`, with `pos` moved just
// past it; an empty view when only white space remains. The last token of
// the text needs no white space after it.
std::string_view NextToken(std::string_view text, std::size_t& pos);

}  // namespace text
