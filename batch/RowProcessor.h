#pragma once
// Converting the rows of a block into result rows and messages.

#include "batch/Block.h"
#include "batch/Converter.h"
#include "batch/IauConverter.h"
#include "batch/Options.h"
#include "batch/RowText.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

// Why a row cannot be converted, and the column (from 1) where it lies.
struct TRowFault {
  std::size_t column = 1;
  std::string message;
};

class TRowProcessor {
public:
  explicit TRowProcessor(const TOptions& options);

  // Converts every line of `block` into `result` (cleared first).
  void Process(const TBlock& block, TBlockResult& result);

  // One line, numbered `line` in the file `fileName`: appends its result row
  // to `out` and returns true, or appends its message to `err` and returns
  // false. A line without values appends nothing and returns true.
  bool ProcessLine(std::string_view line, std::string_view fileName, std::uint64_t lineNumber, std::string& out,
                   std::string& err);

private:
  // The steps of one line: its count of values, their reading, the
  // conversion and the result row.
  std::optional<TRowFault> CheckShape(const TRowTokens& row) const;
  std::optional<TRowFault> ReadNumber(const TToken& token, std::size_t columnIndex, double& value) const;
  std::optional<TRowFault> ReadRow(const TRowTokens& row, TRowInput& input) const;
  std::optional<TRowFault> ConvertRow(const TRowInput& input, std::size_t faultColumn, TRowResult& result,
                                      std::size_t& count);
  void WriteShortestRow(const TRowTokens& row, const TRowResult& result, std::size_t count, std::string& out);
  static bool IsNamesRow(const TRowTokens& row);
  // A failed row under --failed-rows=blank: its copied columns as read (none
  // for a line too long to keep), then empty values.
  void WriteBlankRow(const TRowTokens* row, std::string& out) const;
  void WriteFixedRow(const TRowTokens& row, const TRowResult& result, std::size_t count, std::string& out) const;

  void Fail(std::string& err, std::string_view fileName, std::uint64_t line, std::size_t column,
            std::string_view message) const;
  void AppendValue(std::string& out, double x, std::size_t column) const;

  TOptions options_;
  TConverter converter_;
  std::unique_ptr<TIauConverter> iau_;  // for the IAU frames' conversions only
  std::vector<std::string> columnNames_;
  std::string columnList_;  // "date X Y Z Vx Vy Vz", for the count message
  std::size_t dateColumns_ = 0;    // 1 when the row starts with a date
  std::size_t freezeColumns_ = 0;  // 1 when a time since freezing follows
  std::size_t copiedColumns_ = 0;  // date and T, copied to the output as read
  std::size_t typedValues_ = 0;
  std::size_t expected_ = 0;
  std::size_t ignoredAfter_ = 0;   // columns after the typed values that may stand and are not read
  char separator_ = ' ';
  std::span<const int> windowDecimals_;
  TRowTokens row_;            // kept from row to row: nothing to set up per row
  std::vector<char> scratch_;  // one result row being composed
};

}  // namespace batch
