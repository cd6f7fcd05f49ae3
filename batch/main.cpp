// orbconv-batch: the window's conversions as a command-line filter.

#include "batch/EopText.h"
#include "batch/EopUpdate.h"
#include "batch/FileErrorText.h"
#include "batch/HelpText.h"
#include "batch/IauText.h"
#include "batch/InputIsOutput.h"
#include "batch/InterruptedRun.h"
#include "batch/Messages.h"
#include "batch/OdmRun.h"
#include "batch/OemRows.h"
#include "batch/Options.h"
#include "batch/OutputFile.h"
#include "batch/Pipeline.h"
#include "batch/Progress.h"
#include "batch/RowProcessor.h"
#include "batch/RowWords.h"
#include "batch/TleInput.h"
#include "batch/TleRun.h"
#include "fault/DomainError.h"
#include "iau/EopSearch.h"
#include "iau/IauError.h"
#include "io/WholeFile.h"
#include "rows/EarthOrientationInput.h"
#include "rows/IauConverter.h"
#include "rows/NamesRow.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <variant>
#include <string_view>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kAllConverted = 0;
constexpr int kSomeRowFailed = 1;
constexpr int kTrouble = 2;  // command line, input or output

void PutMessages(std::string_view text) {
  if (!text.empty()) std::fwrite(text.data(), 1, text.size(), stderr);
}

// Why the results could not be written: the system's reason, and for the
// file of -o the step that failed.
void PutWriteFailure(const batch::TOutputFile& out) {
  if (const io::TWholeFileWriter* file = out.File(); file && file->Error()) {
    PutMessages(batch::FileErrorText(*file->Error()));
    return;
  }
  PutMessages(batch::TrFormat("orbconv-batch: cannot write the results: {}\n", std::strerror(out.Error())));
}

// The results written to the end, or the system's reason why not.
bool Flushed(batch::TOutputFile& out) {
  if (out.Flush()) return true;
  PutWriteFailure(out);
  return false;
}

// A run that failed leaves the file of -o as it was (its writer abandons
// the new content); one that ended, some rows failed or not, replaces it.
int Finish(batch::TOutputFile& out, bool rowFailed, bool inputFailed) {
  if (!Flushed(out)) return kTrouble;
  if (inputFailed) {
    if (out.File()) PutMessages(batch::FileKeptText(out.File()->Path()));
    return kTrouble;
  }
  if (!out.Commit()) {
    PutWriteFailure(out);
    return kTrouble;
  }
  batch::ForgetTemporary();
  return rowFailed ? kSomeRowFailed : kAllConverted;
}

// julian-date --date DATE: that one date, no input read.
int ConvertOneDate(batch::TOptions options, batch::TOutputFile& output) {
  const std::string line = options.dateText;
  options.date.reset();
  batch::TRowProcessor processor(options);
  std::string out, err;
  const bool ok = processor.ProcessLine(line, "--date", 1, out, err);
  output.Write(out);
  PutMessages(err);
  return Finish(output, !ok, false);
}

// What the IAU conversions' results rest on, each said once per run on
// standard error: `said` holds the notices already said. Zero asked for
// (--eop none) is said as the choice it is.
std::string NewNotices(unsigned notices, unsigned& said, const batch::TOptions& options) {
  std::string text;
  for (const rows::EIauNotice n : rows::kIauNotices)
    if ((notices & n) != 0 && (said & n) == 0) {
      if (n == rows::kNoticeZeroEop && options.eop.zero)
        text += batch::ZeroEopChosenText();
      else
        text += batch::TrFormat("orbconv-batch: note: {}\n",
                                rows::IauNoticeText(n, batch::RunWording(), options.earthOrientation));
      said |= n;
    }
  return text;
}

// The message of a block's first failed row: the block's messages start
// with its input's error, when it has one, then one line per failed row.
std::string_view FirstRowMessage(const rows::TBlockResult& r) {
  std::string_view err = r.err;
  if (r.inputFailed) err.remove_prefix(std::min(err.size(), err.find('\n') + 1));
  return err.substr(0, err.find('\n'));
}

// After a run with failed rows, its account on standard error: the rows
// converted and failed, and the first failed row with its reason, which
// may have scrolled far out of sight.
std::string FailedRowsSummary(const batch::TRunTotals& totals, std::string_view first) {
  if (totals.stopped && !totals.outputFailed)
    return batch::TrFormat(
        "orbconv-batch: the run stopped at failed row {}; rows converted: {}; the first failed: {}\n", totals.failed,
        totals.converted, first);
  return batch::TrFormat("orbconv-batch: rows converted: {}, failed: {}; the first failed: {}\n", totals.converted,
                         totals.failed, first);
}

// The run's results rest on its Earth orientation data: an IAU conversion
// that turns with the Earth, of rows or of element sets, or the
// bias-precession of UT1 dates.
bool EarthOrientationApplies(const batch::TOptions& options) {
  return options.tleFrame ? rows::TleUsesEarthOrientation(*options.tleFrame)
                          : rows::EarthOrientationApplies(options.conversion, options.timeScale);
}

using TConvertAll = std::function<batch::TRunTotals(const batch::TRunSinks&)>;

int Run(const batch::TOptions& options, batch::TOutputFile& output, const TConvertAll& convert,
        batch::TOemRows* oem = nullptr) {
  std::optional<batch::TProgressLine> progress;
  if (::isatty(STDERR_FILENO)) progress.emplace(stderr);
  std::uint64_t rows = 0;
  unsigned said = 0;
  std::string firstFailed;
  // Zero Earth orientation data is known before any row: said first.
  if (EarthOrientationApplies(options) && options.earthOrientation.ZeroAssumed())
    PutMessages(NewNotices(rows::kNoticeZeroEop, said, options));
  const batch::TRunSinks sinks{[&](const rows::TBlockResult& r) {
                                 if (oem ? !oem->Write(r.out) : !output.Write(r.out)) return false;
                                 if (const std::string notices = NewNotices(r.notices, said, options);
                                     !notices.empty()) {
                                   if (progress) progress->Clear();
                                   if (!output.Flush()) return false;
                                   PutMessages(notices);
                                 }
                                 if (!r.err.empty()) {
                                   if (progress) progress->Clear();
                                   // The rows before a message are out before it.
                                   if (!output.Flush()) return false;
                                   PutMessages(r.err);
                                 }
                                 if (r.failed != 0 && firstFailed.empty()) firstFailed = FirstRowMessage(r);
                                 rows += r.converted + r.failed;
                                 if (progress) progress->Update(rows);
                                 return true;
                               },
                               [&] { return output.Flush(); }};
  const batch::TRunTotals totals = convert(sinks);
  if (progress) progress->Clear();
  // --to-oem: the rows' message ends (its last segment's lines were waiting
  // on disk), or what kept a row out of it is said and nothing is written.
  if (oem) {
    if (!oem->Error().empty() || !oem->Finish()) {
      if (!oem->Error().empty()) PutMessages(batch::TrFormat("orbconv-batch: --to-oem: {}\n", oem->Error()));
      if (!output.Failed()) return Finish(output, true, true);
    }
  }
  // The results are out before their account.
  if (totals.failed != 0 && output.Flush()) PutMessages(FailedRowsSummary(totals, firstFailed));
  return Finish(output, totals.failed != 0, totals.inputFailed);
}

// Why the file of --eop cannot be read, in the system's words, before the
// reader of IERS files, which says only that it could not open it; 0 when it
// opens as a file.
int EopFileUnreadable(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat st {};
  const int error = ::fstat(fd, &st) != 0 ? errno : S_ISDIR(st.st_mode) ? EISDIR : 0;
  ::close(fd);
  return error;
}

// eop-update: each file's outcome on standard error; status 2 when any failed.
int UpdateEop(const std::string& url) {
  std::string base = url;
  if (base.empty())
    if (const char* variable = std::getenv(batch::kEopUrlVariable); variable != nullptr) base = variable;
  int status = kAllConverted;
  for (const batch::TEopUpdateResult& r : batch::UpdateEop(iau::EopDataFolder(), base)) {
    PutMessages(batch::EopUpdateText(r));
    if (r.outcome != batch::EEopUpdate::Updated && r.outcome != batch::EEopUpdate::Current) status = kTrouble;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  batch::StartMessages();
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const batch::TCommandLine command = batch::ParseCommandLine(args, std::thread::hardware_concurrency());
  batch::TOutputFile output(STDOUT_FILENO);
  using EAction = batch::TCommandLine::EAction;
  switch (command.action) {
    case EAction::Help: output.Write(batch::HelpText()); return Finish(output, false, false);
    case EAction::Version: output.Write(batch::VersionText()); return Finish(output, false, false);
    case EAction::Error:
      PutMessages(batch::TrFormat("orbconv-batch: {}\nTry 'orbconv-batch --help'.\n", command.error));
      return kTrouble;
    case EAction::UpdateEop: return UpdateEop(command.eopUrl);
    case EAction::Run: break;
  }
  batch::TOptions options = command.options;
  if (!options.eop.file.empty())
    if (const int error = EopFileUnreadable(options.eop.file); error != 0) {
      PutMessages(
          batch::TrFormat("orbconv-batch: cannot read the Earth orientation data: {}\n",
                          batch::TrFormat("{}: cannot open the file: {}", options.eop.file, std::strerror(error))));
      return kTrouble;
    }
  try {
    // With no data named, an IAU conversion whose results rest on them
    // takes what the search finds, and says which, once, before any row.
    if (options.convertOdm || EarthOrientationApplies(options)) {
      rows::TRunEarthOrientation run = rows::LoadRunEarthOrientation(options.eop);
      options.earthOrientation = std::move(run.eop);
      // convert-odm knows only from each message whether its frames turn
      // with the Earth: data not found is said where a state takes zero
      // (the notices), not before.
      if (run.found && !(options.convertOdm && run.found->found == iau::EEopFound::Nothing))
        PutMessages(batch::FoundEopText(*run.found, iau::TodayMjd()));
    } else {
      options.earthOrientation = rows::LoadEarthOrientation(options.eop);
    }
  } catch (const rows::TEopFormatUnknown& unknown) {
    PutMessages(batch::TrFormat("orbconv-batch: cannot read the Earth orientation data: {}\n",
                                batch::TrFormat("{}: the file's name does not tell its format: give --eop-format "
                                                "finals2000a, finals or c04",
                                                unknown.File())));
    return kTrouble;
  } catch (const iau::TIauError& error) {
    PutMessages(
        batch::TrFormat("orbconv-batch: cannot read the Earth orientation data: {}\n", batch::IauErrorText(error)));
    // A file the user did not name: where it came from, and the ways on.
    if ((options.convertOdm || EarthOrientationApplies(options)) && !options.eop.Given())
      PutMessages(batch::Tr("orbconv-batch: the search for Earth orientation data found that file: 'orbconv-batch "
                            "eop-update' fetches it anew, --eop FILE names another, --eop none takes zero\n"));
    return kTrouble;
  }
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  // -o: the results go to a temporary file beside FILE, made before any row
  // is read, so that a folder that cannot take it is said at once.
  std::optional<io::TWholeFileWriter> file;
  std::optional<batch::TOutputFile> fileOutput;
  if (!options.outputFile.empty()) {
    file.emplace(options.outputFile);
    if (file->Failed()) {
      PutMessages(batch::FileErrorText(*file->Error()));
      return kTrouble;
    }
    batch::RemoveOnSignal(file->TemporaryPath());
    fileOutput.emplace(*file);
  }
  batch::TOutputFile& results = fileOutput ? *fileOutput : output;
  const bool oneDate = options.conversion == rows::EConversion::JulianDate && options.date;
  // The file of -o is written beside its old one and put in its place at the
  // end, so reading the old one is fine; standard output is written as read.
  if (!oneDate && options.outputFile.empty())
    if (const auto same = batch::InputThatIsOutput(options.files, STDOUT_FILENO)) {
      PutMessages(batch::TrFormat("orbconv-batch: {}: input file is output file\n", *same));
      return kTrouble;
    }
  // --to-oem: a segment's lines wait beside the file of -o, which has room
  // for them anyway.
  const std::string spoolFolder =
      options.outputFile.empty() ? std::string()
      : options.outputFile.find('/') == std::string::npos
          ? std::string(".")
          : options.outputFile.substr(0, std::max<std::size_t>(options.outputFile.rfind('/'), 1));
  const auto writeResults = [&results](std::string_view text) { return results.Write(text); };
  if (options.convertOdm) {
    const batch::TOdmRunOutcome outcome = batch::ConvertOdm(options, results, PutMessages);
    unsigned said = 0;
    PutMessages(NewNotices(outcome.notices, said, options));
    return Finish(results, false, outcome.failed);
  }
  // The names are line one, for the readers of tables that take it as the
  // header; what the results rest on goes to standard error.
  if (options.tleFrame) {
    // Every set is read before a row is written: a file the reader refuses
    // leaves nothing behind.
    auto input = batch::ReadTleInput(options.files);
    if (const std::string* error = std::get_if<std::string>(&input)) {
      PutMessages(batch::TrFormat("orbconv-batch: {}\n", *error));
      if (file) PutMessages(batch::FileKeptText(file->Path()));
      return kTrouble;
    }
    const batch::TTleInput& sets = std::get<batch::TTleInput>(input);
    if (options.names) results.Write(batch::TleNamesRow(options));
    std::optional<batch::TOemRows> oem;
    if (options.toOem) oem.emplace(options, writeResults, &sets.sets, spoolFolder);
    return Run(
        options, results,
        [&](const batch::TRunSinks& sinks) { return batch::RunTle(options, sets.sets, sets.files, sinks); },
        oem ? &*oem : nullptr);
  }
  if (options.names) results.Write(rows::NamesRow(options));
  if (oneDate) return ConvertOneDate(options, results);
  std::optional<batch::TOemRows> oem;
  if (options.toOem) oem.emplace(options, writeResults, nullptr, spoolFolder);
  return Run(
      options, results, [&](const batch::TRunSinks& sinks) { return batch::RunConversion(options, sinks); },
      oem ? &*oem : nullptr);
}
