#include "batch/OutputFile.h"

#include <cerrno>
#include <unistd.h>

namespace batch {

TOutputFile::TOutputFile(int fd, std::size_t bufferBytes) : fd_(fd), capacity_(bufferBytes) {
  buffer_.reserve(capacity_);
}

TOutputFile::TOutputFile(io::TWholeFileWriter& file, std::size_t bufferBytes) : file_(&file), capacity_(bufferBytes) {
  buffer_.reserve(capacity_);
  if (file.Failed()) error_ = file.Error()->error;
}

bool TOutputFile::WriteOut(const char* data, std::size_t size) {
  if (file_) {
    if (file_->Write(std::string_view(data, size))) return true;
    error_ = file_->Error() ? file_->Error()->error : EIO;
    return false;
  }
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

bool TOutputFile::Commit() {
  if (!Flush()) return false;
  if (!file_ || file_->Commit()) return true;
  error_ = file_->Error() ? file_->Error()->error : EIO;
  return false;
}

}  // namespace batch
