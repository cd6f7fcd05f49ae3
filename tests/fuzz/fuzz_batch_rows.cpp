// Fuzz target: the batch converter's rows, a block of lines through
// batch::TRowProcessor. The first byte picks the conversion, whether the
// output is csv and whether failed rows leave blank rows; the rest is the
// text.
//
// Checked: every failed row gives exactly one message, "in.txt:LINE:COLUMN:
// REASON", its line one of the text's lines and its column within that line
// (or just after it); every converted row gives one output line, and with
// --failed-rows=blank every failed row does too.

#include "rows/Block.h"
#include "rows/Conversion.h"
#include "batch/Options.h"
#include "batch/RowProcessor.h"
#include "fault/DomainError.h"
#include "tests/fuzz/FuzzLines.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::uint64_t Whole(std::string_view digits) {
  std::uint64_t n = 0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  Require(r.ec == std::errc{} && r.ptr == digits.data() + digits.size() && !digits.empty());
  return n;
}

// One message: "in.txt:LINE:COLUMN: REASON".
void CheckMessage(std::string_view message, const std::vector<std::string_view>& lines) {
  constexpr std::string_view kFile = "in.txt:";
  Require(message.substr(0, kFile.size()) == kFile);
  message.remove_prefix(kFile.size());
  const std::size_t lineEnd = message.find(':');
  Require(lineEnd != std::string_view::npos);
  const std::uint64_t line = Whole(message.substr(0, lineEnd));
  message.remove_prefix(lineEnd + 1);
  const std::size_t columnEnd = message.find(": ");
  Require(columnEnd != std::string_view::npos);
  const std::uint64_t column = Whole(message.substr(0, columnEnd));
  Require(message.size() > columnEnd + 2);  // a reason
  Require(line >= 1 && line <= lines.size());
  Require(column >= 1 && column <= lines[line - 1].size() + 1);
}

std::size_t LineFeeds(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) n += c == '\n';
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  const std::uint8_t pick = data[0];
  const auto conversions = rows::Conversions();
  // The low six bits pick the conversion, the high two the options.
  const std::string name(conversions[(pick & 0x3F) % conversions.size()].name);
  std::vector<std::string_view> args{name};
  const bool blank = (pick & 0x40) != 0;
  if ((pick & 0x80) != 0) args.insert(args.end(), {"--output", "csv"});
  if (blank) args.emplace_back("--failed-rows=blank");
  const batch::TCommandLine command = batch::ParseCommandLine(args, 1);
  Require(command.action == batch::TCommandLine::EAction::Run);

  rows::TBlock block;
  block.fileName = std::make_shared<const std::string>("in.txt");
  block.text.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  batch::TRowProcessor processor(command.options);
  rows::TBlockResult result;
  processor.Process(block, result);

  const std::vector<std::string_view> lines = fuzz::Lines(block.text);
  const std::vector<std::string_view> messages = fuzz::Lines(result.err);
  Require(messages.size() == result.failed && LineFeeds(result.err) == result.failed);
  for (const std::string_view m : messages) CheckMessage(m, lines);
  Require(LineFeeds(result.out) == result.converted + (blank ? result.failed : 0));
  Require(result.converted + result.failed <= lines.size());
  return 0;
}
