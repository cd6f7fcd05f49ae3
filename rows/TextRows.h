#pragma once
// Rows as text: the lines of a block read as rows of values (rows/RowText.h)
// and converted into result rows, written shortest or fixed, with the
// columns copied from the input first; failed rows as codes with their line
// and column, and, where the settings say so, a placeholder row that keeps
// the output aligned with the input. The batch converter's grammar and
// sink of the row loop (rows/RowLoop.h).

#include "rows/Block.h"
#include "rows/Converter.h"
#include "rows/RowConversion.h"
#include "rows/RowFault.h"
#include "rows/RowLoop.h"
#include "rows/RowSettings.h"
#include "rows/RowText.h"
#include "text/WholeNumber.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rows {

// What a failed row leaves in each of its columns in text output under
// EFailedRows::Blank: "nan", which pandas, numpy and mlr read as a missing
// number, keeping the column numeric, and which this reader refuses, so that
// the row still fails when read back.
inline constexpr std::string_view kBlankPlaceholder = "nan";

class TTextRows {
public:
  explicit TTextRows(const TRowSettings& settings);

  // Converts every line of `block` into `result` (cleared first). With
  // `stopAfter` not 0 the block stops at its stopAfter-th failed row, as
  // without --keep-going it stops at its first.
  void Process(const TBlock& block, TBlockResult& result, std::uint64_t stopAfter = 0);

  // One line, numbered `lineNumber`: adds its result row to `result` and
  // returns true, or adds its fault and returns false. A line without values
  // adds nothing and returns true. `result` is not cleared.
  bool ProcessLine(std::string_view line, std::uint64_t lineNumber, TBlockResult& result);

  // The input columns' names ("date", "X", ...), as faults name them.
  const std::vector<std::string>& ColumnNames() const { return columnNames_; }

  // The loop's grammar and sink (rows/RowLoop.h), over the lines of the
  // text that Process or ProcessLine gives.
  ERowRead Read(TRowInput& input, TRowFault& fault);
  std::size_t FaultColumn() const;
  bool Converted(const TRowResult& result, std::size_t count);
  bool Failed(const TRowFault& fault);

private:
  void Run(std::string_view text, std::uint64_t firstLine, std::uint64_t headerLine,
           std::span<const std::uint64_t> overlongLines, TBlockResult& result);
  std::optional<TRowFault> CheckShape(const TRowTokens& row) const;
  std::optional<TRowFault> ReadNumber(const TToken& token, std::size_t columnIndex, double& value) const;
  // Why `token` is no number; out of the way of the rows that read.
  [[gnu::cold, gnu::noinline]] static TRowFault NumberFault(const TToken& token, std::size_t columnIndex,
                                                            text::ENumberStatus status);
  std::optional<TRowFault> ReadRow(const TRowTokens& row, TRowInput& input) const;
  void WriteShortestRow(const TRowTokens& row, const TRowResult& result, std::size_t count, std::string& out);
  static bool IsNamesRow(const TRowTokens& row);
  // A failed row under EFailedRows::Blank: its copied columns as read (none
  // for a line too long to keep), then empty values; in text output, where
  // runs of blanks are one separator, kBlankPlaceholder stands in each empty
  // column so that the columns stay aligned.
  void WriteBlankRow(const TRowTokens* row, std::string& out) const;
  void WriteFixedRow(const TRowTokens& row, const TRowResult& result, std::size_t count, std::string& out) const;
  void AppendValue(std::string& out, double x, std::size_t column) const;

  TRowSettings settings_;
  TRowConversion conversion_;
  std::vector<std::string> columnNames_;
  std::size_t dateColumns_ = 0;    // 1 when the row starts with a date
  std::size_t freezeColumns_ = 0;  // 1 when a time since freezing follows
  std::size_t copiedColumns_ = 0;  // date and T, copied to the output as read
  std::size_t typedValues_ = 0;
  std::size_t expected_ = 0;
  std::size_t ignoredAfter_ = 0;  // columns after the typed values that may stand and are not read
  char separator_ = ' ';
  std::span<const int> windowDecimals_;
  TRowTokens row_;             // kept from row to row: nothing to set up per row
  std::vector<char> scratch_;  // one result row being composed

  // Where the loop is: the text left, the numbers of the next line and of
  // the line just read, the lines taken out before it, the result.
  std::string_view text_;
  std::size_t pos_ = 0;
  std::uint64_t nextLine_ = 1;
  std::uint64_t currentLine_ = 0;
  std::uint64_t headerLine_ = 0;
  std::span<const std::uint64_t> overlongLines_;
  std::size_t overlong_ = 0;
  bool rowHeld_ = false;         // row_ holds the line just read (not one taken out)
  std::uint64_t stopAfter_ = 0;  // Process's: 0, or the failed rows that end the block
  TBlockResult* result_ = nullptr;
};

}  // namespace rows
