// Fuzz target: text pasted into the table window, through its Qt-free core
// as the window's jobs drive it: loaded into the store, every row converted
// by table::TRowConverter in runs and handed over, then the whole table
// written as TSV or CSV. The first byte picks one of the window's
// conversions, the second the options (date and T columns, the orbit
// panel's input modes, the Earth radius, the format, the length of a run);
// the rest is the text.
//
// Checked: the rows are lines of the text that hold values, in order, never
// more than the text has lines; every row ends converted (its results
// finite) or failed with one message "строка N, столбец M: REASON", N its
// line, M within that line or just after it; the export has a header line
// and one line per row, each with one cell per column.

#include "fault/DomainError.h"
#include "rows/Conversion.h"
#include "tablecore/TableColumns.h"
#include "tablecore/TableExport.h"
#include "tablecore/TableRowConverter.h"
#include "tablecore/TableRowText.h"
#include "tablecore/TableStore.h"
#include "tests/fuzz/FuzzLines.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

// The option bits of the second byte.
constexpr std::uint8_t kDateColumn = 0x01;
constexpr std::uint8_t kSinceFreezeColumn = 0x02;
constexpr std::uint8_t kAxis = 0x04;
constexpr std::uint8_t kTrueAnomaly = 0x08;
constexpr std::uint8_t kFromPerigee = 0x10;
constexpr std::uint8_t kCsv = 0x20;
constexpr std::uint8_t kEarthRadius = 0x40;
constexpr std::uint8_t kShortRuns = 0x80;

// Rows per run with kShortRuns, so that a small text crosses runs.
constexpr std::size_t kShortRun = 3;
// The window's own run; larger than any input the fuzzer makes.
constexpr std::size_t kLongRun = 4096;

constexpr double kEarthRadiusKm = 6378.137;
constexpr double kSinceFreezeSeconds = 120.0;

// The window's conversions, in the order its list gives them.
std::vector<rows::EConversion> WindowConversions() {
  std::vector<rows::EConversion> kinds;
  for (const rows::TConversionInfo& c : rows::Conversions())
    if (!c.windowCaption.empty()) kinds.push_back(c.kind);
  return kinds;
}

table::TTableSettings SettingsOf(std::uint8_t conversion, std::uint8_t options) {
  static const std::vector<rows::EConversion> kinds = WindowConversions();
  table::TTableSettings s;
  s.conversion = kinds[conversion % kinds.size()];
  s.dateColumn = (options & kDateColumn) != 0;
  s.date = {2000, 12, 19, 0, 0, 0};  // the window's default one date
  s.sinceFreezeColumn = (options & kSinceFreezeColumn) != 0;
  s.sinceFreeze = kSinceFreezeSeconds;
  s.earthRadiusKm = (options & kEarthRadius) != 0 ? kEarthRadiusKm : 0.0;
  s.modes.axis = (options & kAxis) != 0;
  s.modes.trueAnomaly = (options & kTrueAnomaly) != 0;
  s.modes.fromPerigee = (options & kFromPerigee) != 0;
  return s;
}

// Reads the whole number at the start of `text` up to `end`, and removes both.
std::uint64_t TakeWhole(std::string_view& text, std::string_view end) {
  const std::size_t stop = text.find(end);
  Require(stop != std::string_view::npos && stop != 0);
  std::uint64_t n = 0;
  const auto r = std::from_chars(text.data(), text.data() + stop, n);
  Require(r.ec == std::errc{} && r.ptr == text.data() + stop);
  text.remove_prefix(stop + end.size());
  return n;
}

// "строка N, столбец M: REASON" for the row of line N; M within the line,
// or just after its last character.
void CheckMessage(std::string_view message, std::uint64_t line, std::string_view lineText) {
  constexpr std::string_view kLine = "строка ";
  Require(message.substr(0, kLine.size()) == kLine);
  message.remove_prefix(kLine.size());
  Require(TakeWhole(message, ", столбец ") == line);
  const std::uint64_t column = TakeWhole(message, ": ");
  Require(column >= 1 && column <= lineText.size() + 1);
  Require(!message.empty());  // the reason
}

// The cells of one exported line: separators outside quotes, plus one.
std::size_t CellCount(std::string_view line, table::EExportFormat format) {
  const char separator = format == table::EExportFormat::Csv ? ',' : '\t';
  std::size_t cells = 1;
  bool quoted = false;
  for (const char c : line) {
    if (format == table::EExportFormat::Csv && c == '"') quoted = !quoted;
    if (c == separator && !quoted) ++cells;
  }
  Require(!quoted);  // every quote closed
  return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  const std::uint8_t options = data[1];
  const table::TTableSettings settings = SettingsOf(data[0], options);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  const std::vector<std::string_view> lines = fuzz::Lines(text);

  table::TTableStore store;
  store.Load(std::string(text));
  const std::size_t rows = store.RowCount();
  Require(rows + (store.HeaderLineNumber() != 0 ? 1 : 0) <= lines.size());
  std::uint64_t previous = store.HeaderLineNumber();
  for (std::size_t row = 0; row < rows; ++row) {
    const std::uint64_t line = store.LineNumber(row);
    Require(line > previous && line <= lines.size());
    Require(table::HoldsValues(store.Line(row)));
    previous = line;
  }

  // As the conversion job does: runs converted in order, each handed over.
  table::TRowConverter converter(settings);
  store.ResetResults(converter.ResultCount());
  const std::size_t run = (options & kShortRuns) != 0 ? kShortRun : kLongRun;
  std::size_t messageCount = 0;
  for (std::size_t first = 0; first < rows; first += run) {
    const std::size_t last = std::min(rows, first + run);
    std::vector<table::TRowMessage> messages;
    converter.ConvertRun(store, first, last, messages);
    for (const table::TRowMessage& m : messages) Require(m.first >= first && m.first < last);
    messageCount += messages.size();
    store.Publish(last, std::move(messages));
    Require(store.Done() == last);
  }
  Require(store.FailedCount() == messageCount);

  std::size_t failed = 0;
  for (std::size_t row = 0; row < rows; ++row) {
    const table::ERowState state = store.State(row);
    Require(state == table::ERowState::Converted || state == table::ERowState::Failed);
    if (state == table::ERowState::Failed) {
      ++failed;
      CheckMessage(store.Message(row), store.LineNumber(row), store.Line(row));
    } else {
      Require(store.Message(row).empty());
      for (std::size_t k = 0; k < store.ResultCount(); ++k) Require(std::isfinite(store.Results(row)[k]));
    }
  }
  Require(failed == store.FailedCount());

  const table::EExportFormat format = (options & kCsv) != 0 ? table::EExportFormat::Csv : table::EExportFormat::Tsv;
  const table::TExportColumns columns = table::AllColumns(settings);
  table::TTableWriter writer(store, settings, columns, format);
  std::string out;
  writer.AppendHeader(out);
  for (std::size_t row = 0; row < rows; ++row) writer.AppendRow(out, row);
  Require(!out.empty() && out.back() == '\n');
  const std::vector<std::string_view> written = fuzz::Lines(out);
  Require(written.size() == rows + 1);
  const std::size_t cells = columns.input.size() + columns.result.size();
  for (const std::string_view line : written) Require(CellCount(line, format) == cells);
  return 0;
}
