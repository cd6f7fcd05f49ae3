#pragma once
// The translations of a gettext catalogue (a .po file), for the tests that
// hold the program's own texts against it.

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

namespace test_support {

namespace po_detail {

// Appends the text of the quoted string on `line`, "..." with its C escapes,
// to `text`; false when the line holds none.
inline bool QuotedText(std::string_view line, std::string& text) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  if (open == std::string_view::npos || close == open) return false;
  for (std::size_t k = open + 1; k < close; ++k) {
    if (line[k] != '\\' || k + 1 == close) {
      text += line[k];
      continue;
    }
    switch (line[++k]) {
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      default: text += line[k]; break;  // \" and \\ stand for themselves
    }
  }
  return true;
}

}  // namespace po_detail

// Message id to translation, the header and untranslated entries left out.
// An entry's strings may go on over the lines after "msgid" and "msgstr".
inline std::map<std::string, std::string> ReadPoCatalogue(const std::filesystem::path& path) {
  std::map<std::string, std::string> catalogue;
  std::ifstream in(path);
  std::string line, id, translation;
  enum class EPart { None, Id, Translation } part = EPart::None;
  const auto finish = [&] {
    if (part == EPart::Translation && !id.empty() && !translation.empty()) catalogue[id] = translation;
    id.clear();
    translation.clear();
    part = EPart::None;
  };
  while (std::getline(in, line)) {
    if (line.starts_with("msgid ")) {
      finish();
      part = EPart::Id;
      po_detail::QuotedText(line, id);
    } else if (line.starts_with("msgstr ")) {
      part = EPart::Translation;
      po_detail::QuotedText(line, translation);
    } else if (line.starts_with('"')) {
      po_detail::QuotedText(line, part == EPart::Id ? id : translation);
    } else {
      finish();
    }
  }
  finish();
  return catalogue;
}

}  // namespace test_support
