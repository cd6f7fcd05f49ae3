#pragma once
// The messages of the results file (-o) in the language of the run's
// messages: a failure of the whole-file writer (io/FileError.h) with the
// step that failed and the system's reason, and a run that failed and left
// the file as it was.

#include "io/FileError.h"

#include <string>

namespace batch {

// "orbconv-batch: out.txt: cannot write: No space left on device\n".
std::string FileErrorText(const io::TFileError& error);

// "orbconv-batch: out.txt: left as it was: ...\n", for a run whose input
// could not be read in full.
std::string FileKeptText(const std::string& path);

}  // namespace batch
