#include "rows/Quoted.h"

namespace rows {

namespace {

// Length of the valid UTF-8 sequence of two to four bytes at `s`, 0 if none.
std::size_t Utf8Length(std::string_view s) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(0);
  std::size_t n = 0;
  if (lead >= 0xC2 && lead <= 0xDF)
    n = 2;
  else if (lead >= 0xE0 && lead <= 0xEF)
    n = 3;
  else if (lead >= 0xF0 && lead <= 0xF4)
    n = 4;
  else
    return 0;
  if (s.size() < n) return 0;
  for (std::size_t k = 1; k < n; ++k)
    if ((byte(k) & 0xC0) != 0x80) return 0;
  // No overlong forms, no surrogates, nothing beyond U+10FFFF.
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;
  if (lead == 0xED && byte(1) > 0x9F) return 0;
  if (lead == 0xF0 && byte(1) < 0x90) return 0;
  if (lead == 0xF4 && byte(1) > 0x8F) return 0;
  return n;
}

}  // namespace

std::string Quoted(std::string_view text, std::size_t limit) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string q = "\"";
  std::size_t k = 0;
  while (k < text.size() && k < limit) {
    const unsigned char c = static_cast<unsigned char>(text[k]);
    if (c == '"' || c == '\\') {
      q += '\\';
      q += static_cast<char>(c);
      ++k;
    } else if (c >= 0x20 && c < 0x7F) {
      q += static_cast<char>(c);
      ++k;
    } else if (const std::size_t n = c >= 0x80 ? Utf8Length(text.substr(k)) : 0; n > 0) {
      q.append(text.substr(k, n));
      k += n;
    } else {
      q += "\\x";
      q += kHex[c >> 4];
      q += kHex[c & 0xF];
      ++k;
    }
  }
  q += '"';
  if (k < text.size()) q += "...";
  return q;
}

}  // namespace rows
