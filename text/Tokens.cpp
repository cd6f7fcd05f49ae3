#include "text/Tokens.h"

#include "text/CharClass.h"

namespace text {

std::string_view NextToken(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsCBlank(text[pos])) ++pos;
  const std::size_t start = pos;
  while (pos < text.size() && !IsCBlank(text[pos])) ++pos;
  return text.substr(start, pos - start);
}

}  // namespace text
