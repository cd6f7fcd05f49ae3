#include "io/PosixFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace io {

namespace {

// Names tried before the folder is taken to be full of them.
constexpr int kUniqueNameTries = 100;
// The random part of a unique name: its length and its letters.
constexpr std::size_t kUniqueNameLength = 6;
constexpr std::string_view kUniqueNameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// write(2) or pwrite(2) until every byte is out; `put` writes at most
// `size` bytes `done` bytes into the text.
template <class Put>
int PutAll(std::string_view bytes, Put put) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = put(bytes.data() + done, bytes.size() - done, done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return EIO;  // no progress and no reason: say so rather than spin
    done += static_cast<std::size_t>(n);
  }
  return 0;
}

int SyncChecked(int fd) {
  while (::fsync(fd) != 0)
    if (errno != EINTR) return errno;
  return 0;
}

}  // namespace

int WriteAll(int fd, std::string_view bytes) {
  return PutAll(bytes, [fd](const char* data, std::size_t size, std::size_t) { return ::write(fd, data, size); });
}

int WriteAllAt(int fd, std::string_view bytes, off_t offset) {
  return PutAll(bytes, [fd, offset](const char* data, std::size_t size, std::size_t done) {
    return ::pwrite(fd, data, size, offset + static_cast<off_t>(done));
  });
}

int ReadAllFromStart(int fd, std::string& content) {
  content.clear();
  char buffer[1 << 16];
  while (true) {
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, static_cast<off_t>(content.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    content.append(buffer, static_cast<std::size_t>(n));
  }
}

int OverwriteWith(int fd, std::string_view content) {
  if (const int error = WriteAllAt(fd, content, 0)) return error;
  while (::ftruncate(fd, static_cast<off_t>(content.size())) != 0)
    if (errno != EINTR) return errno;
  return SyncChecked(fd);
}

TNewFile MakeUniqueFile(const std::string& prefix, mode_t mode) {
  std::random_device seed;
  std::mt19937_64 draw(seed());
  std::uniform_int_distribution<std::size_t> letter(0, kUniqueNameLetters.size() - 1);
  TNewFile file;
  for (int attempt = 0; attempt < kUniqueNameTries; ++attempt) {
    file.name = prefix;
    for (std::size_t k = 0; k < kUniqueNameLength; ++k) file.name += kUniqueNameLetters[letter(draw)];
    file.fd = ::open(file.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (file.fd >= 0) return file;
    file.error = errno;
    if (file.error != EEXIST && file.error != EINTR) break;
  }
  file.name.clear();
  return file;
}

void SyncFolder(const std::string& folder) {
  // By now the new file is complete and in its place; a folder whose file
  // system cannot sync it (EINVAL on some) changes nothing of that, so
  // there is nothing to report.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  SyncChecked(fd);
  ::close(fd);
}

}  // namespace io
