// Fuzz target: the numeric field's reader, text::ReadNumberPrefix; the
// whole-token reader of batch rows, text::ReadWholeNumber, against it; and
// the shortest text of the double in the first eight bytes against
// std::to_chars.
//
// Against the C library: wherever strtod in the "C" locale reads the same
// grammar (the text, after blanks and a sign, starts with neither a
// hexadecimal "0x" nor a letter of "inf" or "nan"), both take the same
// characters and give the same double, bit for bit. Everywhere: the prefix
// lies inside the text, no number reads as +0, and the prefix alone reads
// the same again.

#include "text/FieldNumber.h"
#include "text/WholeNumber.h"
#include "text/NumberFormat.h"

#include <bit>
#include <charconv>
#include <clocale>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <string>
#include <string_view>

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool IsCBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Whether strtod would read something other than a plain decimal here.
bool StrtodReadsMore(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && IsCBlank(text[at])) ++at;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::string_view rest = text.substr(at);
  if (rest.size() >= 2 && rest[0] == '0' && (rest[1] == 'x' || rest[1] == 'X')) return true;
  return !rest.empty() && (rest[0] == 'i' || rest[0] == 'I' || rest[0] == 'n' || rest[0] == 'N');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const text::TNumberPrefix got = text::ReadNumberPrefix(text);

  Require(got.length <= text.size());
  if (got.length == 0) Require(Same(got.value, 0.0));
  const text::TNumberPrefix prefix = text::ReadNumberPrefix(text.substr(0, got.length));
  Require(prefix.length == got.length && Same(prefix.value, got.value));
  Require(Same(text::ReadFieldNumber(text), got.value));

  if (!StrtodReadsMore(text)) {
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string copy(text);  // NUL-terminated; strtod stops at a NUL as the reader does
    char* end = nullptr;
    const double expected = strtod_l(copy.c_str(), &end, c_locale);
    const auto taken = static_cast<std::size_t>(end - copy.c_str());
    Require(taken == got.length);
    Require(Same(expected, got.value));
  }
  // A whole token the field reads is the row reader's number, bit for bit;
  // any other is none (blanks before a number the field passes over).
  if (!text.empty() && !IsCBlank(text[0])) {
    const text::TNumber whole = text::ReadWholeNumber(text);
    if (got.length != text.size()) {
      Require(whole.status == text::ENumberStatus::NotANumber);
    } else {
      Require(whole.status != text::ENumberStatus::NotANumber && Same(whole.value, got.value));
    }
  }

  if (size >= sizeof(double)) {
    double x;
    std::memcpy(&x, data, sizeof x);
    char ours[text::kShortestRoom], library[64];
    const char* const oursEnd = text::WriteShortest(ours, x);
    const auto r = std::to_chars(library, library + sizeof library, x);
    Require(std::string_view(ours, static_cast<std::size_t>(oursEnd - ours)) ==
            std::string_view(library, static_cast<std::size_t>(r.ptr - library)));
  }
  return 0;
}
