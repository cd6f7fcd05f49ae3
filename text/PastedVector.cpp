#include "text/PastedVector.h"

#include "text/CharClass.h"
#include "text/FieldNumber.h"

#include <vector>

namespace text {

namespace {

// What always separates the numbers of a pasted vector.
constexpr bool IsPlainSeparator(char c) { return IsCBlank(c) || c == ';'; }

constexpr bool IsSeparatorOrComma(char c) { return IsPlainSeparator(c) || c == ','; }

template <class IsSeparator>
std::vector<std::string_view> Split(std::string_view text, IsSeparator is_separator) {
  std::vector<std::string_view> pieces;
  std::size_t k = 0;
  while (k < text.size()) {
    while (k < text.size() && is_separator(text[k])) ++k;
    const std::size_t start = k;
    while (k < text.size() && !is_separator(text[k])) ++k;
    if (k > start) pieces.push_back(text.substr(start, k - start));
  }
  return pieces;
}

// A number written with a decimal comma: one comma between two digits and
// no full stop, as "1,5" or "-6778,137e3".
bool UsesDecimalComma(std::string_view piece) {
  const std::size_t comma = piece.find(',');
  if (comma == std::string_view::npos || piece.find(',', comma + 1) != std::string_view::npos) return false;
  if (piece.find('.') != std::string_view::npos) return false;
  return comma > 0 && comma + 1 < piece.size() && IsDigit(piece[comma - 1]) && IsDigit(piece[comma + 1]);
}

}  // namespace

TPastedVector ReadPastedVector(std::string_view text) {
  std::vector<std::string_view> pieces = Split(text, IsPlainSeparator);
  bool decimal_comma = false;
  for (std::string_view piece : pieces) decimal_comma = decimal_comma || UsesDecimalComma(piece);
  if (!decimal_comma) pieces = Split(text, IsSeparatorOrComma);

  TPastedVector result;
  if (pieces.size() != kVectorValueCount) return result;
  // Six pieces are a vector only when each starts as a number does; six
  // words are text like any other.
  for (std::string_view piece : pieces)
    if (ReadNumberPrefix(piece).length == 0) return result;

  result.kind = EPastedVector::Vector;
  for (std::size_t k = 0; k < kVectorValueCount; ++k) {
    result.numbers[k] = pieces[k];
    if (result.kind == EPastedVector::Vector && ReadNumberPrefix(pieces[k]).length != pieces[k].size()) {
      result.kind = EPastedVector::NotWhole;
      result.not_whole = k;
    }
  }
  return result;
}

}  // namespace text
