#include "batch/OutputFile.h"

#include <cerrno>
#include <unistd.h>

namespace batch {

TOutputFile::TOutputFile(int fd, std::size_t bufferBytes) : fd_(fd), capacity_(bufferBytes) {
  buffer_.reserve(capacity_);
}

bool TOutputFile::WriteOut(const char* data, std::size_t size) {
  while (size != 0) {
    const ssize_t put = ::write(fd_, data, size);
    if (put < 0) {
      if (errno == EINTR) continue;
      error_ = errno;
      return false;
    }
    if (put == 0) {  // no progress and no reason: say so rather than spin
      error_ = EIO;
      return false;
    }
    data += put;
    size -= static_cast<std::size_t>(put);
  }
  return true;
}

bool TOutputFile::Write(std::string_view text) {
  if (Failed()) return false;
  if (buffer_.size() + text.size() <= capacity_) {
    buffer_.append(text);
    return true;
  }
  if (!Flush()) return false;
  if (text.size() >= capacity_) return WriteOut(text.data(), text.size());
  buffer_.append(text);
  return true;
}

bool TOutputFile::Flush() {
  if (Failed()) return false;
  const bool ok = WriteOut(buffer_.data(), buffer_.size());
  buffer_.clear();
  return ok;
}

}  // namespace batch
