#include "io/WholeFile.h"

#include "io/PosixFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace io {

namespace {

// The mode of a file that did not exist, before the umask: what a shell's
// redirection gives.
constexpr mode_t kNewFileMode = 0666;
// The permission bits of a mode, which the new file takes from the old one.
constexpr mode_t kPermissionBits = 07777;

// The file a path names: a symbolic link's target, so that the link stays a
// link. A link to nothing is replaced itself.
std::string FollowLinks(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  const std::unique_ptr<char, decltype(&std::free)> real(::realpath(path.c_str(), nullptr), &std::free);
  return real ? std::string(real.get()) : path;
}

// The folder part of `path` with its final '/', empty for the current folder.
std::string FolderPrefix(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The temporary file's name up to its random part: hidden, beside the target.
std::string TemporaryPrefix(const std::string& target) {
  const std::string folder = FolderPrefix(target);
  return folder + "." + target.substr(folder.size()) + ".";
}

// Whether a failure to make a new file in the folder leaves a write in
// place to try: the folder refuses new files, the file may be there.
bool FolderRefusesNewFiles(int error) { return error == EACCES || error == EPERM; }

}  // namespace

TWholeFileWriter::TWholeFileWriter(std::string path) : path_(std::move(path)), target_(FollowLinks(path_)) { Open(); }

TWholeFileWriter::~TWholeFileWriter() { Abandon(); }

void TWholeFileWriter::Open() {
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  // A folder cannot be replaced by a file: said before anything is written.
  if (exists && S_ISDIR(old.st_mode)) {
    Fail(EFileStep::Rename, EISDIR);
    return;
  }
  // A file that may not be written is not replaced either, as a shell's
  // redirection would not write it.
  if (exists && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
    Fail(EFileStep::Access, errno);
    return;
  }
  const TNewFile file = MakeUniqueFile(TemporaryPrefix(target_), kNewFileMode);
  if (file.fd < 0) {
    if (exists && S_ISREG(old.st_mode) && FolderRefusesNewFiles(file.error))
      OpenInPlace();
    else
      Fail(EFileStep::CreateTemporary, file.error);
    return;
  }
  fd_ = file.fd;
  temporary_ = file.name;
  state_ = EState::ToTemporary;
  if (exists && ::fchmod(fd_, old.st_mode & kPermissionBits) != 0) Fail(EFileStep::CreateTemporary, errno);
}

void TWholeFileWriter::OpenInPlace() {
  // The file may be written (Open checked it); one that may not be read
  // cannot have its old content put back, so it is left alone.
  fd_ = ::open(target_.c_str(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) {
    Fail(EFileStep::ReadOldContent, errno);
    return;
  }
  state_ = EState::InPlace;
}

bool TWholeFileWriter::Write(std::string_view bytes) {
  switch (state_) {
    case EState::ToTemporary:
      if (const int error = WriteAll(fd_, bytes)) return Fail(EFileStep::Write, error);
      return true;
    case EState::InPlace: inPlace_.append(bytes); return true;
    case EState::Ended: return false;
  }
  return false;
}

bool TWholeFileWriter::Commit() {
  switch (state_) {
    case EState::ToTemporary: return CommitTemporary();
    case EState::InPlace: return CommitInPlace();
    case EState::Ended: return false;
  }
  return false;
}

bool TWholeFileWriter::CommitTemporary() {
  if (::fsync(fd_) != 0) return Fail(EFileStep::Sync, errno);
  // The descriptor is gone whatever close() says.
  if (::close(std::exchange(fd_, -1)) != 0) return Fail(EFileStep::Close, errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) return Fail(EFileStep::Rename, errno);
  temporary_.clear();
  state_ = EState::Ended;
  const std::string folder = FolderPrefix(target_);
  SyncFolder(folder.empty() ? std::string(".") : folder);
  return true;
}

bool TWholeFileWriter::CommitInPlace() {
  std::string old_content;
  if (const int error = ReadAllFromStart(fd_, old_content)) return Fail(EFileStep::ReadOldContent, error);
  if (const int error = OverwriteWith(fd_, inPlace_))
    return Fail(EFileStep::WriteInPlace, error, OverwriteWith(fd_, old_content));
  if (::close(std::exchange(fd_, -1)) != 0) {
    const int error = errno;
    // What close() kept from the disk is unknown: the old content goes back
    // through a descriptor of its own.
    int restore_error = 0;
    const int again = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (again < 0) {
      restore_error = errno;
    } else {
      restore_error = OverwriteWith(again, old_content);
      ::close(again);
    }
    return Fail(EFileStep::Close, error, restore_error);
  }
  inPlace_.clear();
  state_ = EState::Ended;
  return true;
}

void TWholeFileWriter::Abandon() {
  CloseAndRemove();
  inPlace_.clear();
  state_ = EState::Ended;
}

bool TWholeFileWriter::Fail(EFileStep step, int error, int restore_error) {
  error_ = TFileError{step, error, path_, restore_error};
  Abandon();
  return false;
}

void TWholeFileWriter::CloseAndRemove() {
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  if (!temporary_.empty()) ::unlink(std::exchange(temporary_, std::string()).c_str());
}

std::optional<TFileError> ReplaceWholeFile(const std::string& path, std::string_view bytes) {
  TWholeFileWriter file(path);
  if (file.Write(bytes) && file.Commit()) return std::nullopt;
  return file.Error();
}

}  // namespace io
