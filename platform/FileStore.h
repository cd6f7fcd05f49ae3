#pragma once
// Whole-file writing and bounded reading for the program's files.
//
// The formatting and parsing of the files, and the writing itself
// (io/WholeFile.h), stay Qt-free in io/; here the window's paths become the
// system's and the writer's failures are worded for the window.

#include "io/FileError.h"

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Replaces the file at `path` with `bytes`, or leaves it as it was. The
// bytes go to a temporary file in the same folder, which is renamed over the
// old file only once everything was written, synced and closed, so a full
// disk or any other failure never leaves a half-written file.
//
// A folder in which no new file may be made, holding a file that may be
// written (a shared folder of settings, say), gets the file written in place
// instead. Its old content is read first; a write that fails there puts it
// back, and the reason says so if even that failed.
//
// Returns the reason of a failure (FileErrorReason); nothing on success.
std::optional<QString> ReplaceFile(const QString& path, std::string_view bytes);

// Why the file could not be replaced, as the window says it: the system's
// reason (SystemReason); for a file to be written in place whose
// old content could not be read, that; with a note when the old content of
// a failed write in place could not be put back.
QString FileErrorReason(const io::TFileError& error);

// The system's reason for `error` (an errno value) in the window's words,
// Russian: "на диске нет места" for ENOSPC, and so for the reasons a file
// fails to be written or read; any other by its number and the system's
// own words.
QString SystemReason(int error);

// The path of a file as the system names it, for io/.
std::string SystemPath(const QString& path);

// At most the first `limit` bytes of the file at `path`; nothing when the
// file is missing or cannot be opened.
std::optional<std::string> ReadFileHead(const QString& path, std::size_t limit);

}  // namespace platform
