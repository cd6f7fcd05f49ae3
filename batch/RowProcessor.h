#pragma once
// The rows of a block converted (rows/TextRows.h), their faults worded into
// the block's messages in the run's language (batch/RowWords.h).

#include "batch/Options.h"
#include "rows/Block.h"
#include "rows/TextRows.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace batch {

class TRowProcessor {
public:
  explicit TRowProcessor(const TOptions& options) : conversion_(options.conversion), rows_(options) {}

  // Converts every line of `block` into `result` (cleared first); `err`
  // holds its messages. `stopAfter`: as rows::TTextRows::Process.
  void Process(const rows::TBlock& block, rows::TBlockResult& result, std::uint64_t stopAfter = 0);

  // One line, numbered `line` in the file `fileName`: appends its result row
  // to `out` and returns true, or appends its message to `err` and returns
  // false. A line without values appends nothing and returns true.
  bool ProcessLine(std::string_view line, std::string_view fileName, std::uint64_t lineNumber, std::string& out,
                   std::string& err);

private:
  rows::EConversion conversion_;
  rows::TTextRows rows_;
  rows::TBlockResult line_;  // ProcessLine's, kept from call to call
};

}  // namespace batch
