#include "app/TableMessages.h"

#include <array>
#include <utility>

namespace table {

namespace {

struct TEntry {
  std::string_view english;
  std::string_view russian;
};

constexpr TEntry kCatalogue[] = {
#include "RussianCatalogue.inc"
};

constexpr std::string_view kField = "{}";

}  // namespace

std::string InRussian(std::string_view english) {
  for (const TEntry& e : kCatalogue) {
    if (e.english == english) return std::string(e.russian);
    // One field: the text around it must match, the field takes the rest.
    const std::size_t field = e.english.find(kField);
    const std::size_t russianField = e.russian.find(kField);
    if (field == std::string_view::npos || russianField == std::string_view::npos) continue;
    const std::string_view before = e.english.substr(0, field), after = e.english.substr(field + kField.size());
    if (e.english.find(kField, field + kField.size()) != std::string_view::npos) continue;
    if (english.size() < before.size() + after.size() || !english.starts_with(before) || !english.ends_with(after))
      continue;
    const std::string_view value = english.substr(before.size(), english.size() - before.size() - after.size());
    std::string russian(e.russian.substr(0, russianField));
    russian.append(value);
    russian.append(e.russian.substr(russianField + kField.size()));
    return russian;
  }
  return std::string(english);
}

}  // namespace table
