#include "tablecore/TableExport.h"

#include "tablecore/TableMessages.h"
#include "tablecore/TableRowConverter.h"
#include "text/NumberFormat.h"

namespace table {

namespace {

bool NeedsQuotes(std::string_view cell) { return cell.find_first_of(",;\"\n\r\t") != std::string_view::npos; }

}  // namespace

void InputCellTexts(std::string_view line, const TRowLayout& layout, std::vector<std::string>& cells) {
  const std::vector<std::string_view> views = InputCells(line, layout);
  cells.resize(views.size());
  for (std::size_t k = 0; k < views.size(); ++k) {
    std::string& cell = cells[k];
    cell.clear();
    // The date's six cells, whatever stood between them, one blank apart.
    rows::TRowTokens parts;
    if (k == 0 && layout.dateColumns != 0 && (SplitTableRow(views[k], parts), parts.count > 1)) {
      for (std::size_t p = 0; p < parts.count && p < rows::kMaxTokens; ++p) {
        if (p != 0) cell += ' ';
        cell.append(parts.tokens[p].text);
      }
    } else {
      cell.assign(views[k]);
    }
  }
}

TExportColumns AllColumns(const TTableSettings& settings) {
  TExportColumns c;
  for (std::size_t k = 0; k < LayoutOf(settings).Count(); ++k) c.input.push_back(k);
  for (std::size_t k = 0; k <= rows::Info(settings.conversion).results.size(); ++k) c.result.push_back(k);
  return c;
}

TTableWriter::TTableWriter(const TTableStore& store, const TTableSettings& settings, TExportColumns columns,
                           EExportFormat format)
    : store_(store),
      layout_(LayoutOf(settings)),
      columns_(std::move(columns)),
      format_(format),
      inputHeaders_(InputHeaders(settings)),
      resultHeaders_(ResultHeaders(settings.conversion)) {
  resultHeaders_.emplace_back(kMessageHeader);
}

void TTableWriter::AppendCell(std::string& out, std::string_view cell, bool& first) const {
  if (!first) out += format_ == EExportFormat::Csv ? ',' : '\t';
  first = false;
  if (format_ == EExportFormat::Csv && NeedsQuotes(cell)) {
    out += '"';
    for (const char c : cell) {
      if (c == '"') out += '"';
      out += c;
    }
    out += '"';
    return;
  }
  out.append(cell);
}

void TTableWriter::AppendHeader(std::string& out) const {
  bool first = true;
  for (const std::size_t c : columns_.input) AppendCell(out, inputHeaders_[c], first);
  for (const std::size_t c : columns_.result) AppendCell(out, resultHeaders_[c], first);
  out += '\n';
}

void TTableWriter::AppendRow(std::string& out, std::size_t row) {
  bool first = true;
  if (!columns_.input.empty()) InputCellTexts(store_.Line(row), layout_, cells_);
  for (const std::size_t c : columns_.input) AppendCell(out, c < cells_.size() ? cells_[c] : std::string(), first);
  const bool converted = store_.State(row) == ERowState::Converted;
  const double* values = store_.Results(row);
  for (const std::size_t c : columns_.result) {
    if (c == store_.ResultCount()) {
      if (store_.State(row) == ERowState::Pending)
        AppendCell(out, PendingMessage(store_.LineNumber(row), store_.PendingReason()), first);
      else
        AppendCell(out, store_.Message(row), first);
    } else {
      number_.clear();
      if (converted) text::AppendShortest(number_, values[c]);
      AppendCell(out, number_, first);
    }
  }
  out += '\n';
}

}  // namespace table
