#pragma once
// The table's rows and their results, kept plainly: the text as it came
// (one buffer, never changed, held with whoever else shares it, so that a
// pasted million rows are not copied), where each row lies in it, and per row its
// state and result values. Memory grows with the rows, without an object
// per cell.
//
// Threads: the window's thread loads the rows and sizes the results; a
// conversion job then writes the results and states of the rows it converts,
// in order, and hands each finished run of rows over with Publish on the
// window's thread. The window reads a row's outcome only below Done(), the
// rows already handed over.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace table {

enum class ERowState : std::uint8_t { Pending, Converted, Failed };

// Why the rows from Done() on have no outcome: no conversion has run since
// the results were reset, or the last one was cancelled or ended by an error.
enum class EPendingReason : std::uint8_t { NotConverted, Cancelled, Interrupted };

// A failed row's message: the row index and its text.
using TRowMessage = std::pair<std::size_t, std::string>;

class TTableStore {
public:
  // Replaces the table by the lines of `utf8` that hold values; blank lines
  // and lines of comments only are left out, and each row remembers its line.
  // A header row first (IsHeaderRow) is kept apart, not as a row.
  void Load(std::string utf8);
  // The same over bytes that `owner` keeps alive and nobody changes while
  // the store holds them: a buffer the caller shares, read in place.
  void Load(std::string_view utf8, std::shared_ptr<const void> owner);

  // The header row, and its line; empty and 0 when the text had none.
  std::string_view HeaderLine() const;
  std::uint64_t HeaderLineNumber() const { return header_.line; }

  std::size_t RowCount() const { return rows_.size(); }
  std::string_view Line(std::size_t row) const;
  // 1-based, in the text that was loaded.
  std::uint64_t LineNumber(std::size_t row) const { return rows_[row].line; }

  // Every row pending, with room for `resultCount` values each.
  void ResetResults(std::size_t resultCount);
  std::size_t ResultCount() const { return resultCount_; }

  // Rows below this have their outcome.
  std::size_t Done() const { return done_; }
  ERowState State(std::size_t row) const {
    return row < done_ ? static_cast<ERowState>(states_[row]) : ERowState::Pending;
  }
  const double* Results(std::size_t row) const { return results_.data() + row * resultCount_; }
  // The message of a failed row; empty for any other.
  std::string_view Message(std::size_t row) const;
  std::size_t FailedCount() const { return messages_.size(); }
  // Why the rows from Done() on are pending; NotConverted after a reset.
  EPendingReason PendingReason() const { return pendingReason_; }
  void SetPendingReason(EPendingReason reason) { pendingReason_ = reason; }

  // For the conversion job: where row `row`'s outcome is written.
  double* ResultsToWrite(std::size_t row) { return results_.data() + row * resultCount_; }
  void SetState(std::size_t row, ERowState state) { states_[row] = static_cast<std::uint8_t>(state); }
  // On the window's thread: rows below `done` are finished; `messages`,
  // in row order, are those of the failed ones among them.
  void Publish(std::size_t done, std::vector<TRowMessage>&& messages);

private:
  struct TRow {
    std::uint64_t start = 0;
    std::uint32_t length = 0;
    std::uint32_t line = 0;
  };

  std::shared_ptr<const void> owner_;  // keeps text_'s bytes
  std::string_view text_;
  TRow header_;
  std::vector<TRow> rows_;
  std::size_t resultCount_ = 0;
  std::vector<double> results_;
  std::vector<std::uint8_t> states_;
  std::vector<TRowMessage> messages_;  // in row order
  std::size_t done_ = 0;
  EPendingReason pendingReason_ = EPendingReason::NotConverted;
};

}  // namespace table
