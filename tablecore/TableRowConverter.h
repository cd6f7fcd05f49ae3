#pragma once
// The rows of the table read and converted by the row loop every front end
// shares (rows/RowLoop.h): the table's grammar (its cells, a date in one
// ISO 8601 cell or the six cells of the date panel) and its sink (the
// results and states into the store, the failed rows' messages in the
// window's words). The numbers are therefore orbconv-batch's, bit for bit,
// and a row fails exactly where orbconv-batch fails it.
//
// A date is one ISO 8601 cell ("2024-03-01T12:00:00.25") or the six cells of
// the date panel (year, month, day, hour, minute, second), which are read as
// the ISO date they spell, with the same range checks.
//
// A converter belongs to one thread.

#include "rows/Converter.h"
#include "rows/RowConversion.h"
#include "rows/RowFault.h"
#include "rows/RowLoop.h"
#include "tablecore/TableColumns.h"
#include "tablecore/TableRowText.h"
#include "tablecore/TableStore.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace table {

// The cells of a row as the input table shows them: the date's cells, one
// or six, make one cell, the text of the line from its first to its last
// character. Cells past the layout's columns are left out.
std::vector<std::string_view> InputCells(std::string_view line, const TRowLayout& layout);

// A date typed alone, in either form: the one date of every row.
bool ReadDateText(std::string_view text, matem::TCalendarTime& date, rows::TRowFault& fault);

class TRowConverter {
public:
  explicit TRowConverter(const TTableSettings& settings);

  // Rows `first` to `last` (exclusive) of `store`: their results and states
  // into the store, the messages of the failed ones appended to `messages`.
  void ConvertRun(TTableStore& store, std::size_t first, std::size_t last, std::vector<TRowMessage>& messages);

  std::size_t ResultCount() const { return resultCount_; }

  // The loop's grammar and sink.
  rows::ERowRead Read(rows::TRowInput& input, rows::TRowFault& fault);
  std::size_t FaultColumn() const;
  bool Converted(const rows::TRowResult& result, std::size_t count);
  bool Failed(const rows::TRowFault& fault);

private:
  bool ReadNumber(std::size_t cell, std::size_t nameIndex, double& value, rows::TRowFault& fault) const;

  TTableSettings settings_;
  TRowLayout layout_;
  rows::TRowConversion conversion_;
  std::vector<std::string> names_;
  std::size_t resultCount_ = 0;
  rows::TRowTokens cells_;  // kept from row to row

  // The run being converted.
  TTableStore* store_ = nullptr;
  std::vector<TRowMessage>* messages_ = nullptr;
  std::size_t next_ = 0, last_ = 0, row_ = 0;
  std::size_t firstTyped_ = 0;
};

}  // namespace table
