#pragma once
// Rows through the batch converter's row processor, as the library's tests
// drive it: the options of a command line that must run, and one line
// converted into what it writes to standard output and standard error.

#include "rows/EarthOrientationInput.h"
#include "batch/Options.h"
#include "batch/RowProcessor.h"
#include "fault/DomainError.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace batch_test {

// The options of `args`, with the Earth orientation data loaded as a run
// loads it; a command line that would not run fails the test.
inline batch::TOptions OptionsFor(std::vector<std::string_view> args) {
  const batch::TCommandLine c = batch::ParseCommandLine(args, 4);
  EXPECT_EQ(c.action, batch::TCommandLine::EAction::Run) << c.error;
  batch::TOptions options = c.options;
  options.earthOrientation = rows::LoadEarthOrientation(options.eop);
  return options;
}

struct TLineOutcome {
  bool ok = false;
  std::string out;
  std::string err;
};

// `line` as line `lineNumber` of the file "in.txt".
inline TLineOutcome ConvertLine(const batch::TOptions& options, std::string_view line, std::uint64_t lineNumber) {
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  batch::TRowProcessor p(options);
  TLineOutcome r;
  r.ok = p.ProcessLine(line, "in.txt", lineNumber, r.out, r.err);
  return r;
}

}  // namespace batch_test
