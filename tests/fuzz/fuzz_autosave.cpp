// Fuzz target: the autosave file's reader.
//
// Whatever the bytes, reading must not fail, every real it takes must be
// finite, and what it took must survive being written and read again bit
// for bit; white space added at the end may make one more value count but
// changes none that counted already.

#include "io/AutosaveRead.h"
#include "io/AutosaveWrite.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <type_traits>

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// Bitwise, so -0 and 0 differ and so do NaNs of any kind.
bool SameSlot(const io::TAutosaveValues& a, const io::TAutosaveValues& b, const io::TAutosaveSlot& slot) {
  return std::visit(
      [&](auto member) {
        if constexpr (std::is_same_v<decltype(member), io::TRealMember>)
          return std::bit_cast<std::uint64_t>(a.*member) == std::bit_cast<std::uint64_t>(b.*member);
        else
          return a.*member == b.*member;
      },
      slot.member);
}

bool FiniteSlot(const io::TAutosaveValues& v, const io::TAutosaveSlot& slot) {
  return std::visit([&](auto member) { return std::isfinite(static_cast<double>(v.*member)); }, slot.member);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const io::TAutosaveRead read = io::ParseAutosave(text);

  for (std::size_t k = 0; k < io::kAutosaveLayout.size(); ++k)
    if (read.read[k]) Require(FiniteSlot(read.values, io::kAutosaveLayout[k]));

  // Unread slots hold 0, so every value is finite and the writer takes them.
  const io::TAutosaveRead again = io::ParseAutosave(io::FormatAutosave(read.values));
  Require(again.read.all());
  for (const auto& slot : io::kAutosaveLayout) Require(SameSlot(again.values, read.values, slot));

  const io::TAutosaveRead ended = io::ParseAutosave(std::string(text) + "\n");
  Require((read.read & ~ended.read).none());
  for (std::size_t k = 0; k < io::kAutosaveLayout.size(); ++k)
    if (read.read[k]) Require(SameSlot(ended.values, read.values, io::kAutosaveLayout[k]));
  return 0;
}
