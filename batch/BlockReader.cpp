#include "batch/BlockReader.h"

#include "batch/Messages.h"
#include "rows/RowText.h"

#include <algorithm>
#include <cstdint>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace batch {

namespace {

// Line feeds in [begin, end): eight bytes at a time, since this runs over
// every byte read.
std::uint64_t CountLineFeeds(const char* begin, const char* end) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
  constexpr std::uint64_t kFeeds = kOnes * static_cast<unsigned char>('\n');
  std::uint64_t count = 0;
  for (; end - begin >= 8; begin += 8) {
    std::uint64_t word;
    std::memcpy(&word, begin, sizeof word);
    const std::uint64_t x = word ^ kFeeds;  // a zero byte where a line feed was
    // High bit set exactly in the zero bytes (no borrow across bytes); the
    // multiplication adds the eight flags into the top byte.
    const std::uint64_t zero = ~(((x & ~kHigh) + ~kHigh) | x | ~kHigh);
    count += ((zero >> 7) * kOnes) >> 56;
  }
  for (; begin != end; ++begin) count += *begin == '\n';
  return count;
}

std::uint64_t CountLineFeeds(const std::string& text, std::size_t from) {
  return CountLineFeeds(text.data() + std::min(from, text.size()), text.data() + text.size());
}

// `form` names the file and then the system's reason.
std::string SystemError(const char* form, const std::string& name, int error) {
  return TrFormat(form, name, std::strerror(error));
}

// Whether a read of `fd` may wait for data that is not there yet.
bool MayWait(int fd) {
  struct stat st {};
  return ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode);
}

// Nothing to read at once: a read would wait.
bool WouldWait(int fd) {
  pollfd p{fd, POLLIN, 0};
  int ready;
  do {
    ready = ::poll(&p, 1, 0);
  } while (ready < 0 && errno == EINTR);
  return ready == 0;
}

}  // namespace

TBlockReader::TBlockReader(std::vector<std::string> files, bool header, std::size_t blockBytes)
    : files_(std::move(files)), header_(header), blockBytes_(std::max<std::size_t>(blockBytes, 1)) {
  if (files_.empty()) files_.emplace_back("-");
}

TBlockReader::~TBlockReader() { CloseCurrent(); }

void TBlockReader::CloseCurrent() {
  if (fd_ > 0) ::close(fd_);
  fd_ = -1;
}

bool TBlockReader::OpenNext(rows::TBlock& block) {
  const std::string& file = files_[nextFile_++];
  nextLine_ = 1;
  headerPending_ = header_;
  markPending_ = true;
  skipping_ = false;
  carry_.clear();
  if (file == "-") {
    name_ = std::make_shared<const std::string>(Tr(kStandardInputName));
    fd_ = 0;
    mayWait_ = MayWait(fd_);
    return true;
  }
  name_ = std::make_shared<const std::string>(file);
  do {
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd_ < 0 && errno == EINTR);
  if (fd_ < 0) {
    block.fileName = name_;
    block.inputError = SystemError("orbconv-batch: cannot open '{}': {}", file, errno);
    return false;
  }
  mayWait_ = MayWait(fd_);
  return true;
}

// Finds the header among the block's lines while it is still to come: the
// first line with a value. Overlong lines are never the header.
void TBlockReader::MarkHeader(rows::TBlock& block) {
  if (!headerPending_) return;
  std::uint64_t line = block.firstLine;
  std::size_t overlong = 0;
  std::size_t pos = 0;
  const std::string_view text = block.text;
  while (pos < text.size()) {
    while (overlong < block.overlongLines.size() && block.overlongLines[overlong] == line) ++overlong, ++line;
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const rows::TRowTokens row = rows::SplitRow(text.substr(pos, end - pos));
    if (row.count != 0) {
      block.headerLine = line;
      headerPending_ = false;
      return;
    }
    pos = end + 1;
    ++line;
  }
}

// One read into the end of the block's text: false at the end of the file
// or on an error, which the block then carries.
bool TBlockReader::ReadMore(rows::TBlock& block, std::size_t chunk) {
  const std::size_t before = block.text.size();
  block.text.resize(before + chunk);
  ssize_t got;
  do {
    got = ::read(fd_, block.text.data() + before, chunk);
  } while (got < 0 && errno == EINTR);
  if (got < 0) {
    block.text.resize(before);
    block.inputError = SystemError("orbconv-batch: cannot read '{}': {}", *name_, errno);
    return false;
  }
  block.text.resize(before + static_cast<std::size_t>(got));
  return got != 0;
}

// Inside an overlong line, the text read from `before` on is dropped up to
// the line's feed. False when all of it was dropped.
bool TBlockReader::DropRestOfOverlongLine(rows::TBlock& block, std::size_t before) {
  if (!skipping_) return true;
  const std::size_t end = block.text.find('\n', before);
  if (end == std::string::npos) {
    block.text.resize(before);
    return false;
  }
  block.text.erase(before, end + 1 - before);
  skipping_ = false;
  return true;
}

// Takes out of the text, and notes in their place, the line left open by the
// last read if it grew too long before its feed came, and the open line at
// the end if it is too long already; counts the lines in the new text.
void TBlockReader::CutOverlongLines(rows::TBlock& block, std::size_t before, std::uint64_t& newlines) {
  const std::size_t openStart = [&] {
    const std::size_t nl = before == 0 ? std::string::npos : block.text.rfind('\n', before - 1);
    return nl == std::string::npos ? 0 : nl + 1;
  }();
  const std::size_t firstEnd = block.text.find('\n', before);
  if (firstEnd != std::string::npos && firstEnd - openStart > rows::kMaxLineBytes) {
    block.overlongLines.push_back(block.firstLine + newlines + block.overlongLines.size());
    block.text.erase(openStart, firstEnd + 1 - openStart);
  }
  newlines += CountLineFeeds(block.text, openStart);

  const std::size_t lineStart = [&] {
    const std::size_t nl = block.text.rfind('\n');
    return nl == std::string::npos ? 0 : nl + 1;
  }();
  if (block.text.size() - lineStart > rows::kMaxLineBytes) {
    // Too long to keep: note it in its place and pass over the rest.
    block.overlongLines.push_back(block.firstLine + newlines + block.overlongLines.size());
    block.text.resize(lineStart);
    skipping_ = true;
  }
}

// A UTF-8 byte-order mark before a file's first line is no part of its first
// value: it goes, once three bytes are there to tell (or the file has ended).
void TBlockReader::DropByteOrderMark(rows::TBlock& block, bool atEnd) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (!markPending_ || (block.text.size() < kMark.size() && !atEnd)) return;
  markPending_ = false;
  if (std::string_view(block.text).substr(0, kMark.size()) == kMark) block.text.erase(0, kMark.size());
}

// The block ends before it is full when it holds whole lines (or lines too
// long, noted) and the input has nothing more at once: rows that come one by
// one go out as they come. The unfinished line waits for the next block.
bool TBlockReader::CarryIfInputWaits(rows::TBlock& block) {
  if (!mayWait_) return false;
  const std::size_t lastNewline = block.text.rfind('\n');
  if ((lastNewline == std::string::npos && block.overlongLines.empty()) || !WouldWait(fd_)) return false;
  const std::size_t whole = lastNewline == std::string::npos ? 0 : lastNewline + 1;
  carry_.assign(block.text, whole);
  block.text.resize(whole);
  waits_ = true;
  markPending_ = false;  // lines have gone out: what follows is past the file's start
  return true;
}

// The block is full when it holds blockBytes_ and a whole line: the
// unfinished line waits for the next block.
bool TBlockReader::CarryIfFull(rows::TBlock& block) {
  const std::size_t lastNewline = block.text.rfind('\n');
  if (block.text.size() < blockBytes_ || lastNewline == std::string::npos) return false;
  carry_.assign(block.text, lastNewline + 1);
  block.text.resize(lastNewline + 1);
  return true;
}

bool TBlockReader::Next(rows::TBlock& block) {
  block.Clear();
  waits_ = false;
  while (fd_ < 0) {
    if (nextFile_ >= files_.size()) return false;
    if (!OpenNext(block)) return true;  // the block carries the error
  }
  block.fileName = name_;
  block.firstLine = nextLine_;
  block.text.swap(carry_);
  carry_.clear();

  std::uint64_t newlines = CountLineFeeds(block.text, 0);
  const std::size_t chunk = std::min<std::size_t>(blockBytes_, rows::kMaxLineBytes);
  bool atEnd = false;
  while (!CarryIfFull(block) && !CarryIfInputWaits(block)) {
    const std::size_t before = block.text.size();
    if (!ReadMore(block, chunk)) {
      atEnd = true;
      DropByteOrderMark(block, atEnd);
      break;
    }
    DropByteOrderMark(block, atEnd);
    if (!DropRestOfOverlongLine(block, before)) continue;
    CutOverlongLines(block, before, newlines);
  }

  nextLine_ = block.firstLine + newlines + block.overlongLines.size();
  if (atEnd) {
    // A last line without a line feed counts as a line.
    if (!block.text.empty() && block.text.back() != '\n') ++nextLine_;
    CloseCurrent();
  }
  MarkHeader(block);
  return true;
}

}  // namespace batch
