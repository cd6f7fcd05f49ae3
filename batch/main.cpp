// orbconv-batch: the window's conversions as a command-line filter.

#include "fault/DomainError.h"
#include "batch/HelpText.h"
#include "batch/Options.h"
#include "batch/Pipeline.h"
#include "batch/Progress.h"
#include "batch/RowProcessor.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kAllConverted = 0;
constexpr int kSomeRowFailed = 1;
constexpr int kTrouble = 2;  // command line, input or output

void Put(std::FILE* stream, const std::string& text) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stream);
}

int Finish(bool rowFailed, bool inputFailed) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "orbconv-batch: cannot write the results: %s\n", std::strerror(errno));
    return kTrouble;
  }
  if (inputFailed) return kTrouble;
  return rowFailed ? kSomeRowFailed : kAllConverted;
}

// julian-date --date DATE: that one date, no input read.
int ConvertOneDate(batch::TOptions options) {
  const std::string line = options.dateText;
  options.date.reset();
  batch::TRowProcessor processor(options);
  std::string out, err;
  const bool ok = processor.ProcessLine(line, "--date", 1, out, err);
  Put(stdout, out);
  Put(stderr, err);
  return Finish(!ok, false);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const batch::TCommandLine command = batch::ParseCommandLine(args, std::thread::hardware_concurrency());
  using EAction = batch::TCommandLine::EAction;
  switch (command.action) {
    case EAction::Help: std::fputs(batch::HelpText().c_str(), stdout); return Finish(false, false);
    case EAction::Version: std::fputs(batch::VersionText().c_str(), stdout); return Finish(false, false);
    case EAction::Error:
      std::fprintf(stderr, "orbconv-batch: %s\nTry 'orbconv-batch --help'.\n", command.error.c_str());
      return kTrouble;
    case EAction::Run: break;
  }
  const batch::TOptions& options = command.options;
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);

  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

  if (options.conversion == batch::EConversion::JulianDate && options.date) return ConvertOneDate(options);

  std::optional<batch::TProgressLine> progress;
  if (::isatty(STDERR_FILENO)) progress.emplace(stderr);
  std::uint64_t rows = 0;
  const batch::TRunSinks sinks{[&](const batch::TBlockResult& r) {
    Put(stdout, r.out);
    if (!r.err.empty()) {
      if (progress) progress->Clear();
      std::fflush(stdout);
      Put(stderr, r.err);
    }
    rows += r.converted + r.failed;
    if (progress) progress->Update(rows);
  }};
  const batch::TRunTotals totals = batch::RunConversion(options, sinks);
  if (progress) progress->Clear();
  return Finish(totals.failed != 0, totals.inputFailed);
}
