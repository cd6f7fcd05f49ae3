#include "batch/FileErrorText.h"

#include "batch/Messages.h"

#include <cstring>

namespace batch {

namespace {

// What could not be done, the system's reason in its field.
const char* StepText(io::EFileStep step) {
  switch (step) {
    case io::EFileStep::Access: return ForTranslation("it may not be written: {}");
    case io::EFileStep::CreateTemporary: return ForTranslation("cannot make a temporary file beside it: {}");
    case io::EFileStep::ReadOldContent: return ForTranslation("cannot read its old content to write it in place: {}");
    case io::EFileStep::Write: return ForTranslation("cannot write: {}");
    case io::EFileStep::Sync: return ForTranslation("cannot write to the disk: {}");
    case io::EFileStep::Close: return ForTranslation("cannot close: {}");
    case io::EFileStep::Rename: return ForTranslation("cannot put the new file in its place: {}");
    case io::EFileStep::WriteInPlace: return ForTranslation("cannot write in place: {}");
  }
  return ForTranslation("cannot write: {}");
}

}  // namespace

std::string FileErrorText(const io::TFileError& error) {
  std::string reason = TrFormat(StepText(error.step), std::strerror(error.error));
  if (error.restoreError != 0)
    reason += TrFormat("; its old content could not be put back: {}", std::strerror(error.restoreError));
  return TrFormat("orbconv-batch: {}: {}\n", error.path, reason);
}

std::string FileKeptText(const std::string& path) {
  return TrFormat("orbconv-batch: {}: left as it was: the input could not be read in full\n", path);
}

}  // namespace batch
