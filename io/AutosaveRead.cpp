#include "io/AutosaveRead.h"

#include "text/Tokens.h"
#include "text/WholeNumber.h"

#include <optional>
#include <type_traits>

namespace io {

namespace {

std::optional<double> ReadReal(std::string_view token) {
  const text::TNumber number = text::ReadWholeNumber(token);
  if (number.status != text::ENumberStatus::Ok) return std::nullopt;
  return number.value;
}

std::optional<bool> ReadState(std::string_view token) {
  if (token == "1") return true;
  if (token == "0") return false;
  return std::nullopt;
}

// Stores `token` into `slot` when it reads; returns whether it did.
bool Store(const TAutosaveSlot& slot, std::string_view token, TAutosaveValues& values) {
  return std::visit(
      [&](auto member) {
        using Member = decltype(member);
        if constexpr (std::is_same_v<Member, TRealMember>) {
          const auto x = ReadReal(token);
          if (x) values.*member = *x;
          return x.has_value();
        } else if constexpr (std::is_same_v<Member, TIntegerMember>) {
          const auto n = text::ReadWholeInteger(token);
          if (n) values.*member = *n;
          return n.has_value();
        } else {
          const auto s = ReadState(token);
          if (s) values.*member = *s;
          return s.has_value();
        }
      },
      slot.member);
}

}  // namespace

TAutosaveRead ParseAutosave(std::string_view text, ETextEnd end) {
  TAutosaveRead result;
  std::size_t pos = 0;
  for (std::size_t k = 0; k < kAutosaveLayout.size(); ++k) {
    const std::string_view token = text::NextToken(text, pos);
    if (token.empty()) break;
    if (end == ETextEnd::CutShort && pos == text.size()) break;  // maybe a number cut short
    if (Store(kAutosaveLayout[k], token, result.values)) result.read.set(k);
  }
  return result;
}

}  // namespace io
