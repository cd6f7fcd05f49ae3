#pragma once
// Replacing a file whole, or not at all.
//
// The new content goes to a temporary file beside the old one (in the same
// folder, so that the rename putting it in place is atomic), made with the
// old file's mode, or 0666 less the umask for a new one. Every write is
// checked; the temporary file is synced and closed, both checked, then
// renamed over the old file, and the folder synced. On any failure the
// temporary file is removed and the old file stays as it was (or absent,
// where there was none). A file that may not be written, or a folder in the
// file's place, is not replaced. A symbolic link is followed: the file it
// names is replaced, the link stays.
//
// A folder in which no new file may be made, holding a file that may be
// written (a shared folder of settings, say), gets the file written in place
// instead. The new content is then held in memory until Commit, so that an
// abandoned write never touches the file; the old content is read first, and
// a write that fails puts it back (TFileError::restoreError says when even
// that failed).
//
// No Qt here.

#include "io/FileError.h"

#include <optional>
#include <string>
#include <string_view>

namespace io {

// The streaming form, for content made piece by piece: open, Write the
// pieces, Commit. Destroying it uncommitted (or Abandon) removes the
// temporary file and leaves the old file alone. The first failure ends the
// write at once: the temporary file is removed, Error() tells why, and every
// later call returns false.
class TWholeFileWriter {
public:
  // Makes the temporary file beside `path` (or readies the write in place).
  explicit TWholeFileWriter(std::string path);
  ~TWholeFileWriter();
  TWholeFileWriter(const TWholeFileWriter&) = delete;
  TWholeFileWriter& operator=(const TWholeFileWriter&) = delete;

  // Appends `bytes` to the new content.
  bool Write(std::string_view bytes);
  // Puts the new content in the old file's place.
  bool Commit();
  // Drops the new content; the old file stays as it was.
  void Abandon();

  // The file as it was named.
  const std::string& Path() const { return path_; }
  // The temporary file while it exists; empty for a write in place and once
  // the write has ended.
  const std::string& TemporaryPath() const { return temporary_; }
  const std::optional<TFileError>& Error() const { return error_; }
  bool Failed() const { return error_.has_value(); }

private:
  enum class EState { ToTemporary, InPlace, Ended };

  void Open();
  void OpenInPlace();
  bool CommitTemporary();
  bool CommitInPlace();
  // Records the failure, closes and removes what is open; returns false.
  bool Fail(EFileStep step, int error, int restore_error = 0);
  void CloseAndRemove();

  std::string path_;       // as named, for the error
  std::string target_;     // the file itself, a symbolic link followed
  std::string temporary_;  // while the temporary file exists
  int fd_ = -1;
  EState state_ = EState::Ended;
  std::string inPlace_;  // the new content of a write in place
  std::optional<TFileError> error_;
};

// The one-shot form: the file at `path` replaced by `bytes`. Nothing on
// success.
std::optional<TFileError> ReplaceWholeFile(const std::string& path, std::string_view bytes);

}  // namespace io
