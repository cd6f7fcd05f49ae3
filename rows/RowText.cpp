#include "rows/RowText.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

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

// Every byte that is not text (a blank, a comma, "#") lies below this one.
constexpr unsigned char kFirstAfterSeparators = '-';
static_assert(' ' < kFirstAfterSeparators && '\t' < kFirstAfterSeparators && '\r' < kFirstAfterSeparators &&
              ',' < kFirstAfterSeparators && '#' < kFirstAfterSeparators);

// The end of the run of text that starts at `p`. Eight bytes at a time while
// none of them lies below kFirstAfterSeparators (digits, points, letters and
// "-" do not): the lowest flag of the test below marks the first byte that
// does, and the bytes before it are text. From there byte by byte, which
// decides for the few text bytes below that mark ("+", quotes).
const char* EndOfText(const char* p, const char* end) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    for (; end - p >= 8; p += 8) {
      std::uint64_t word;
      std::memcpy(&word, p, sizeof word);
      const std::uint64_t below = (word - kOnes * kFirstAfterSeparators) & ~word & kHigh;
      if (below != 0) {
        p += std::countr_zero(below) / 8;
        break;
      }
    }
  }
  while (p != end && ClassOf(*p) == kText) ++p;
  return p;
}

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
    p = EndOfText(p, end);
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
