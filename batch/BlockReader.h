#pragma once
// Reading the input files, or standard input, in blocks of whole lines.
//
// Memory stays bounded whatever the input: a block holds about `blockBytes`
// of text, and a line longer than kMaxLineBytes is not kept but passed over
// and reported in its place. Blocks never span two files, so line numbers
// and the header (the first line with values of each file, with --header)
// belong to one file.
//
// Rows that come in one by one (tail -f, a terminal) are not held back
// waiting for a full block: from a pipe, a terminal or a socket, a block ends
// early when its lines are whole and the next read would wait, and Waits()
// tells the writer to put them out at once. Regular files are read in full
// blocks, with no extra system call.

#include "rows/Block.h"
#include "batch/Messages.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace batch {

class TBlockReader {
public:
  // `files` empty reads standard input; "-" stands for it among files.
  TBlockReader(std::vector<std::string> files, bool header, std::size_t blockBytes);
  ~TBlockReader();
  TBlockReader(const TBlockReader&) = delete;
  TBlockReader& operator=(const TBlockReader&) = delete;

  // Fills `block` (cleared first) with the next lines, or with the error of
  // an input that cannot be opened or read. False when all input is read.
  bool Next(rows::TBlock& block);
  // The block that Next gave ended early, because the input had nothing more
  // to give at once: its results are due out now.
  bool Waits() const { return waits_; }

  // How messages name standard input.
  static constexpr const char* kStandardInputName = ForTranslation("(standard input)");

private:
  bool OpenNext(rows::TBlock& block);
  void CloseCurrent();
  void MarkHeader(rows::TBlock& block);
  // The steps of Next.
  bool ReadMore(rows::TBlock& block, std::size_t chunk);
  bool DropRestOfOverlongLine(rows::TBlock& block, std::size_t before);
  void CutOverlongLines(rows::TBlock& block, std::size_t before, std::uint64_t& newlines);
  bool CarryIfFull(rows::TBlock& block);
  bool CarryIfInputWaits(rows::TBlock& block);
  void DropByteOrderMark(rows::TBlock& block, bool atEnd);

  std::vector<std::string> files_;
  std::size_t nextFile_ = 0;
  bool header_ = false;
  std::size_t blockBytes_;

  int fd_ = -1;           // the file being read, -1 between files
  bool mayWait_ = false;  // fd_ is no regular file: a read may wait for its data
  bool waits_ = false;    // the last block ended because the input would wait
  std::shared_ptr<const std::string> name_;
  std::uint64_t nextLine_ = 1;  // number of the first line not yet handed out
  bool headerPending_ = false;
  bool markPending_ = false;  // a byte-order mark may still stand at the file's start
  bool skipping_ = false;     // inside an overlong line, until its end
  std::string carry_;         // the start of a line whose end is not read yet
};

}  // namespace batch
