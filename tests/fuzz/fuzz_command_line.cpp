// Fuzz target: the batch converter's command line, batch::ParseCommandLine.
// The input is the arguments, separated by NUL bytes.
//
// Checked: nothing escapes as an exception; a refusal is one line of text; a
// run has its counts within their limits, a date exactly when its text was
// given, and a time since freezing only for the frozen-frame conversions.

#include "rows/Conversion.h"
#include "batch/Options.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  std::size_t pos = 0;
  while (pos <= text.size() && !text.empty()) {
    std::size_t end = text.find('\0', pos);
    if (end == std::string_view::npos) end = text.size();
    args.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  using EAction = batch::TCommandLine::EAction;
  const batch::TCommandLine c = batch::ParseCommandLine(args, 8);
  if (c.action == EAction::Error) {
    Require(!c.error.empty());
    Require(c.error.find('\n') == std::string::npos);
    return 0;
  }
  if (c.action != EAction::Run) return 0;
  const batch::TOptions& o = c.options;
  Require(o.jobs >= 1 && o.jobs <= batch::kMaxJobs);
  Require(o.decimals >= 0 && o.decimals <= batch::kMaxDecimals);
  Require(o.date.has_value() == !o.dateText.empty());
  const rows::TConversionInfo& info = rows::Info(o.conversion);
  Require(!o.date || info.usesDate);
  Require(!o.sinceFreeze || info.usesSinceFreeze);
  return 0;
}
