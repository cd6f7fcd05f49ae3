#pragma once
// The results, written through a buffer with write(2) so that the first
// failed write is known at once, with its own errno: the run stops there and
// the user reads the system's reason. They go to standard output, or to a
// file (-o) that replaces its old one whole at the end of the run.

#include "io/WholeFile.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace batch {

class TOutputFile {
public:
  explicit TOutputFile(int fd, std::size_t bufferBytes = kBufferBytes);
  // Writes into `file`, which Commit() puts in its old file's place.
  explicit TOutputFile(io::TWholeFileWriter& file, std::size_t bufferBytes = kBufferBytes);

  // False once a write has failed; nothing is written after that.
  bool Write(std::string_view text);
  bool Flush();
  // Flushes; the file of -o is then put in place of the old one (false when
  // that failed, the old one stays).
  bool Commit();

  bool Failed() const { return error_ != 0; }
  // The errno of the failed write, 0 while none has failed.
  int Error() const { return error_; }
  // The file of -o, nullptr for standard output; its Error() tells the
  // step that failed.
  const io::TWholeFileWriter* File() const { return file_; }

  static constexpr std::size_t kBufferBytes = std::size_t{1} << 16;

private:
  bool WriteOut(const char* data, std::size_t size);

  int fd_ = -1;
  io::TWholeFileWriter* file_ = nullptr;
  std::size_t capacity_;
  std::string buffer_;
  int error_ = 0;
};

}  // namespace batch
