#pragma once
// The table as text: for the clipboard (tab-separated, with a header row)
// and for the saved file (CSV or TSV). Numbers are written as the batch
// converter writes them: the shortest text that reads back to the same
// double. A date typed as six cells is written as those six texts with a
// blank between them, which the table reads back as the same date. A row
// without an outcome has empty results and, as its message, why it has none
// (PendingMessage).

#include "tablecore/TableColumns.h"
#include "tablecore/TableStore.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace table {

enum class EExportFormat { Tsv, Csv };

// The columns written: the input table's, then the result table's, the
// last of which is the message.
struct TExportColumns {
  std::vector<std::size_t> input;
  std::vector<std::size_t> result;  // index ResultCount() is the message
};

// Rows [first, last] of a selection, in order.
using TRowSpans = std::vector<std::pair<std::size_t, std::size_t>>;

// Every column of both tables.
TExportColumns AllColumns(const TTableSettings& settings);

class TTableWriter {
public:
  TTableWriter(const TTableStore& store, const TTableSettings& settings, TExportColumns columns, EExportFormat format);

  void AppendHeader(std::string& out) const;
  void AppendRow(std::string& out, std::size_t row);

private:
  void AppendCell(std::string& out, std::string_view cell, bool& first) const;

  const TTableStore& store_;
  TRowLayout layout_;
  TExportColumns columns_;
  EExportFormat format_;
  std::vector<std::string> inputHeaders_;
  std::vector<std::string> resultHeaders_;  // the message's caption last
  std::vector<std::string> cells_;          // one row's input cells, kept from row to row
  std::string number_;
};

// The caption of the result table's message column.
inline constexpr char kMessageHeader[] = "сообщение";

// The input table's cells of a row: a six-cell date joined by blanks.
void InputCellTexts(std::string_view line, const TRowLayout& layout, std::vector<std::string>& cells);

}  // namespace table
