#pragma once
// The system calls of whole-file writing, each checked to the end: a short
// write is carried on, an interrupted call retried. Each returns 0 when done,
// else the errno of the failure.
//
// No Qt here.

#include <cstddef>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace io {

// Writes every byte of `bytes` at the descriptor's offset.
int WriteAll(int fd, std::string_view bytes);

// Writes every byte of `bytes` from `offset` on, the offset untouched.
int WriteAllAt(int fd, std::string_view bytes, off_t offset);

// The whole content of the file, read from its start.
int ReadAllFromStart(int fd, std::string& content);

// Makes the file's content `content` exactly and brings it to the disk:
// written from the start, cut to its length, synced.
int OverwriteWith(int fd, std::string_view content);

// A new file of `mode` (less the umask) under a free name `prefix` +
// six random letters and digits, opened for writing.
struct TNewFile {
  int fd = -1;  // -1 when none could be made
  std::string name;
  int error = 0;  // why not
};
TNewFile MakeUniqueFile(const std::string& prefix, mode_t mode);

// Brings the folder's entries (a rename in it) to the disk, as far as its
// file system can.
void SyncFolder(const std::string& folder);

}  // namespace io
