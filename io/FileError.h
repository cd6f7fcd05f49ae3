#pragma once
// Why a file could not be replaced: the step that failed, the system's
// error number and the file. No wording here: each front end words it.
//
// No Qt here.

#include <string>

namespace io {

// The steps of replacing a file whole (io/WholeFile.h), in the order they
// are taken.
enum class EFileStep {
  Access,           // the file itself may not be written
  CreateTemporary,  // making the temporary file beside the target
  ReadOldContent,   // reading the content of a file about to be written in place
  Write,            // writing the new content to the temporary file
  Sync,             // bringing the temporary file to the disk (fsync)
  Close,            // closing it
  Rename,           // putting it in the target's place
  WriteInPlace,     // writing the new content over the old one, in place
};

struct TFileError {
  EFileStep step = EFileStep::Write;
  int error = 0;     // the errno of the step
  std::string path;  // the file to be replaced, as it was named
  // For a write in place that failed: the errno of putting the old content
  // back when even that failed, 0 when the old content is back.
  int restoreError = 0;
};

}  // namespace io
