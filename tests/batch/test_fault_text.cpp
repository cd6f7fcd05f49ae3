// The numeric faults in the batch converter's language: every Russian text
// the numeric code can put into a fault has its English wording.

#include "batch/FaultText.h"
#include "fault/FloatFault.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

bool HasCyrillic(const std::string& s) {
  // UTF-8 lead bytes of U+0400 to U+04FF.
  for (const char c : s)
    if (static_cast<unsigned char>(c) == 0xD0 || static_cast<unsigned char>(c) == 0xD1) return true;
  return false;
}

// The string literals of a C++ source outside comments, adjacent ones
// joined as the compiler joins them.
std::vector<std::string> Literals(const std::string& code) {
  std::vector<std::string> literals;
  std::string current;
  bool open = false;  // a literal may still continue
  for (std::size_t k = 0; k < code.size(); ++k) {
    const char c = code[k];
    if (c == '/' && k + 1 < code.size() && code[k + 1] == '/') {
      k = code.find('\n', k);
      if (k == std::string::npos) break;
      continue;
    }
    if (c == '\'' ) {  // a character literal, '"' among them
      k = code.find('\'', k + (code[k + 1] == '\\' ? 3 : 2));
      if (k == std::string::npos) break;
      continue;
    }
    if (c == '"') {
      std::size_t end = k + 1;
      while (end < code.size() && code[end] != '"') end += code[end] == '\\' ? 2 : 1;
      current += code.substr(k + 1, end - k - 1);
      open = true;
      k = end;
      continue;
    }
    if (open && c != ' ' && c != '\n' && c != '\t') {
      literals.push_back(current);
      current.clear();
      open = false;
    }
  }
  if (open) literals.push_back(current);
  return literals;
}

TEST(FaultText, EveryRussianTextOfTheNumericCodeHasItsEnglishWording) {
  std::size_t seen = 0;
  for (const char* folder : {"fault", "matem", "frames", "conversions", "text"}) {
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(ORBCONV_SOURCE_DIR) / folder)) {
      const std::string ext = entry.path().extension().string();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream code;
      code << in.rdbuf();
      for (const std::string& literal : Literals(code.str())) {
        if (!HasCyrillic(literal)) continue;
        ++seen;
        EXPECT_TRUE(batch::KnowsFaultText(literal)) << entry.path().string() << ": \"" << literal << "\"";
      }
    }
  }
  EXPECT_GT(seen, 20u);  // the scan finds the texts at all
}

TEST(FaultText, KindThenPlaceComposedEndingsIncluded) {
  const struct {
    fault::EFloatFault fault;
    const char* text;
  } cases[] = {
      {{fault::FaultKind::DivisionByZero, "расстояние от центра Земли равно нулю"},
       "division by zero: the distance from the Earth's centre is zero"},
      {{fault::FaultKind::Overflow, "координата в метрах вне диапазона чисел"},
       "floating-point overflow: coordinate in metres is beyond the range of a double"},
      {{fault::FaultKind::Overflow, "перевод из АСК в J2000: результат вне диапазона чисел"},
       "floating-point overflow: АСК to J2000: the result is beyond the range of a double"},
      {{fault::FaultKind::InvalidOperation, ""}, "floating-point invalid operation"},
      // A text without its wording is shown as the numeric code has it.
      {{fault::FaultKind::InvalidOperation, "новый текст"}, "floating-point invalid operation: новый текст"},
  };
  for (const auto& c : cases) EXPECT_EQ(batch::FaultText(c.fault), c.text);
}

}  // namespace
