#pragma once
// What the fuzz targets share about the text they check.

#include <cstddef>
#include <string_view>
#include <vector>

namespace fuzz {

// The lines of `text` without their line feeds, numbered from 1 by their
// place; a last line without a line feed counts, an empty text has none.
inline std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

}  // namespace fuzz
