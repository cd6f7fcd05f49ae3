#pragma once
// Standard output of the results, written through a buffer with write(2) so
// that the first failed write is known at once, with its own errno: the run
// stops there and the user reads the system's reason.

#include <cstddef>
#include <string>
#include <string_view>

namespace batch {

class TOutputFile {
public:
  explicit TOutputFile(int fd, std::size_t bufferBytes = std::size_t{1} << 16);

  // False once a write has failed; nothing is written after that.
  bool Write(std::string_view text);
  bool Flush();

  bool Failed() const { return error_ != 0; }
  // The errno of the failed write, 0 while none has failed.
  int Error() const { return error_; }

private:
  bool WriteOut(const char* data, std::size_t size);

  int fd_;
  std::size_t capacity_;
  std::string buffer_;
  int error_ = 0;
};

}  // namespace batch
