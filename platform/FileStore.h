#pragma once
// Whole-file writing and bounded reading for the program's two files.
//
// The formatting and parsing of the files stay Qt-free in io/.

#include <QString>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Replaces the file at `path` with `bytes`, or leaves it as it was. The
// bytes go to a temporary file in the same folder, which is renamed over the
// old file only once everything was written (QSaveFile), so a full disk or
// any other failure never leaves a half-written file.
//
// A folder in which no new file may be made, holding a file that may be
// written (a shared folder of settings, say), gets the file written in place
// instead (QSaveFile's direct-write fallback). Its old content is read first;
// a write that fails there puts it back, and the reason says so if even
// that failed.
//
// Returns the reason of a failure, in the system's words; nothing on success.
std::optional<QString> ReplaceFile(const QString& path, std::string_view bytes);

// At most the first `limit` bytes of the file at `path`; nothing when the
// file is missing or cannot be opened.
std::optional<std::string> ReadFileHead(const QString& path, std::size_t limit);

}  // namespace platform
