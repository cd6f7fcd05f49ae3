#include "python/EopWatch.h"

#include "iau/EopSearch.h"

#include <pthread.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace pyorbconv {

namespace {

// The most time a change no report covers goes unseen.
constexpr std::chrono::milliseconds kLongestUnseen{1000};

// What inotify reports in a watched folder: every change of an entry, its
// contents or its permissions, and of the folder itself.
constexpr std::uint32_t kWatchedEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                         IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;

struct TFileState {
  std::string path;
  bool present = false;
  bool link = false;  // a symbolic link: a change of its target is reported nowhere here
  long long mtimeNs = 0, size = 0;
  unsigned long long inode = 0;

  bool operator==(const TFileState&) const = default;
};

TFileState StateOf(const std::string& path) {
  TFileState s;
  s.path = path;
  struct stat state {};
  const bool entry = ::lstat(path.c_str(), &state) == 0;
  s.link = entry && S_ISLNK(state.st_mode);
  if (entry && (!s.link || ::stat(path.c_str(), &state) == 0)) {
    s.present = true;
    s.mtimeNs = static_cast<long long>(state.st_mtim.tv_sec) * 1000000000LL + state.st_mtim.tv_nsec;
    s.size = static_cast<long long>(state.st_size);
    s.inode = static_cast<unsigned long long>(state.st_ino);
  }
  return s;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool IsFolder(const std::string& path) {
  struct stat state {};
  return ::stat(path.c_str(), &state) == 0 && S_ISDIR(state.st_mode);
}

class TWatch {
public:
  TWatch() {
    ::pthread_atfork(nullptr, nullptr, [] { forked_ = true; });
  }

  std::uint64_t Generation() {
    // The places are made at the first call, and again only when a variable
    // they come from changed.
    bool placesChanged = !takenOnce_;
    for (std::size_t k = 0; k < kVariables.size(); ++k) {
      const char* value = std::getenv(kVariables[k]);
      if (value == nullptr ? variables_[k].has_value() : (!variables_[k] || *variables_[k] != value)) {
        placesChanged = true;
        variables_[k] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
      }
    }
    if (placesChanged) places_ = iau::EopPlacesOfEnvironment();
    const auto now = std::chrono::steady_clock::now();
    if (forked_ || placesChanged || fd_ < 0 || Reported() || now - taken_ >= kLongestUnseen) {
      forked_ = false;
      Take(now);
    }
    return generation_;
  }

private:
  // Drains the queue: whether it held any report.
  bool Reported() {
    std::array<char, 4096> buffer;
    bool any = false;
    while (true) {
      const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
      if (n > 0) {
        any = true;
        continue;
      }
      if (n < 0 && errno == EINTR) continue;
      // EAGAIN: the queue is empty; anything else: the watch is lost.
      if (n < 0 && errno != EAGAIN) {
        Close();
        return true;
      }
      return any;
    }
  }

  // The state now, a new generation when it differs from the last. The
  // folders are watched before the files are looked at, so that a change
  // made while they are is reported at the next call.
  void Take(std::chrono::steady_clock::time_point now) {
    std::vector<std::string> paths;
    if (!places_.folder.empty()) {
      paths.push_back(places_.folder + "/" + iau::kFinalsFileName);
      paths.push_back(places_.folder + "/" + iau::kC04FileName);
    }
    if (!places_.astropyFile.empty()) paths.push_back(places_.astropyFile);
    Watch(paths);
    std::vector<TFileState> state;
    state.reserve(paths.size());
    for (const std::string& p : paths) state.push_back(StateOf(p));
    for (const TFileState& s : state)
      if (s.link) Close();
    if (state != state_ || !takenOnce_) ++generation_;
    takenOnce_ = true;
    state_ = std::move(state);
    taken_ = now;
  }

  // Watches the folder of each file and the folder above it (which reports
  // the folder's own renaming, or its making when it does not exist yet).
  // Without a watch on one of them, none: the state is then taken at every
  // call.
  void Watch(const std::vector<std::string>& paths) {
    Close();
    const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd < 0) return;
    for (const std::string& p : paths) {
      const std::string folder = FolderOf(p), above = FolderOf(folder);
      const bool made = IsFolder(folder);
      if ((made && ::inotify_add_watch(fd, folder.c_str(), kWatchedEvents) < 0) ||
          ::inotify_add_watch(fd, above.c_str(), kWatchedEvents) < 0) {
        ::close(fd);
        return;
      }
    }
    fd_ = fd;
  }

  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  // The variables the places come from (iau/EopSearch.h), as last seen.
  static constexpr std::array<const char*, 3> kVariables{"XDG_DATA_HOME", "HOME", iau::kAstropyEopVariable};
  std::array<std::optional<std::string>, kVariables.size()> variables_;
  static inline bool forked_ = false;  // set in a child: the queue is the parent's
  iau::TEopPlaces places_;
  std::vector<TFileState> state_;
  bool takenOnce_ = false;
  std::chrono::steady_clock::time_point taken_{};
  std::uint64_t generation_ = 0;
  int fd_ = -1;
};

}  // namespace

std::uint64_t EopGeneration() {
  static TWatch watch;
  return watch.Generation();
}

}  // namespace pyorbconv
