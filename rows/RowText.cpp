#include "rows/RowText.h"

#include <array>

namespace rows {

namespace {

// What a byte means to the row splitter, looked up in one step.
enum ECharClass : unsigned char { kText, kBlank, kComma, kComment };

constexpr std::array<ECharClass, 256> MakeClasses() {
  std::array<ECharClass, 256> c{};
  c[static_cast<unsigned char>(' ')] = kBlank;
  c[static_cast<unsigned char>('\t')] = kBlank;
  c[static_cast<unsigned char>('\r')] = kBlank;
  c[static_cast<unsigned char>(',')] = kComma;
  c[static_cast<unsigned char>('#')] = kComment;
  return c;
}
constexpr std::array<ECharClass, 256> kClasses = MakeClasses();

ECharClass ClassOf(char c) { return kClasses[static_cast<unsigned char>(c)]; }

}  // namespace

void SplitRow(std::string_view line, TRowTokens& row) {
  row.count = 0;
  row.emptyAt = 0;
  const char* const begin = line.data();
  const char* const end = begin + line.size();
  const char* p = begin;
  const char* lastText = begin;  // just after the last character that is not a blank
  bool wantValue = false;        // a comma was seen: a value must follow
  while (p != end) {
    const ECharClass c = ClassOf(*p);
    if (c == kBlank) {
      ++p;
      continue;
    }
    if (c == kComment) break;
    if (c == kComma) {
      if (!wantValue && row.count == 0) {
        // A comma before the first value leaves it empty.
        if (row.emptyAt == 0) row.emptyAt = static_cast<std::size_t>(p - begin) + 1;
        ++row.count;
      } else if (wantValue) {
        if (row.emptyAt == 0) row.emptyAt = static_cast<std::size_t>(p - begin) + 1;
        ++row.count;
      }
      wantValue = true;
      lastText = ++p;
      continue;
    }
    const char* start = p;
    while (p != end && ClassOf(*p) == kText) ++p;
    if (row.count < kMaxTokens)
      row.tokens[row.count] = {std::string_view(start, static_cast<std::size_t>(p - start)),
                               static_cast<std::size_t>(start - begin) + 1};
    ++row.count;
    wantValue = false;
    lastText = p;
  }
  if (wantValue) {
    // A comma at the end leaves an empty last value.
    if (row.emptyAt == 0) row.emptyAt = static_cast<std::size_t>(lastText - begin) + 1;
    ++row.count;
  }
  row.endColumn = static_cast<std::size_t>(lastText - begin) + 1;
}

TRowTokens SplitRow(std::string_view line) {
  TRowTokens row;
  SplitRow(line, row);
  return row;
}

}  // namespace rows
