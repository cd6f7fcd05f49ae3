#pragma once
// A block: whole lines of one input file, the unit of work of the pipeline,
// and what converting it gives.

#include "rows/RowFault.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace rows {

struct TBlock {
  std::shared_ptr<const std::string> fileName;  // as messages name it
  std::string text;                             // whole lines, each ending in "\n" except perhaps the file's last
  std::uint64_t firstLine = 1;                  // number of the first line of `text` in its file
  // A line of `text` to pass over unread (the header), 0 for none.
  std::uint64_t headerLine = 0;
  // Lines too long to keep, taken out of `text`, in increasing order: each is
  // reported where it stood.
  std::vector<std::uint64_t> overlongLines;
  // A message about the input as a whole (a file that cannot be opened or
  // read), reported before the block's lines.
  std::string inputError;

  void Clear() {
    fileName.reset();
    text.clear();
    firstLine = 1;
    headerLine = 0;
    overlongLines.clear();
    inputError.clear();
  }
};

// A failed row of a block: its line in the file and why.
struct TLineFault {
  std::uint64_t line = 0;
  TRowFault fault;
};

struct TBlockResult {
  std::string out;  // result rows
  // Messages, one line each: the block's input error, then what the front
  // end makes of `faults`.
  std::string err;
  std::vector<TLineFault> faults;  // in the order of the lines
  std::uint64_t converted = 0;
  std::uint64_t failed = 0;
  bool inputFailed = false;  // the block carried an input error
  bool stopped = false;      // a failure ended the run (keepGoing false)
  // What the IAU conversions' results so far rest on (rows/IauConverter.h,
  // EIauNotice): the writer says each once per run.
  unsigned notices = 0;

  void Clear() {
    out.clear();
    err.clear();
    faults.clear();
    converted = failed = 0;
    inputFailed = stopped = false;
    notices = 0;
  }
};

// Lines longer than this are refused without being kept in memory.
inline constexpr std::size_t kMaxLineBytes = 1 << 20;

}  // namespace rows
