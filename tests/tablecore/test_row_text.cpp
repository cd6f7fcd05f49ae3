// Splitting a pasted or read row into cells, and a row's input cells as the
// input table shows them: a table of the spellings spreadsheets and text
// files give.

#include "rows/IsoDate.h"
#include "rows/RowFaultText.h"
#include "tablecore/TableExport.h"
#include "tablecore/TableMessages.h"
#include "tablecore/TableRowText.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

struct TSplitCase {
  const char* line;
  std::vector<std::string> cells;
  std::vector<std::size_t> columns;
  std::size_t emptyAt;
};

const TSplitCase kSplitCases[] = {
    {"1\t2\t3", {"1", "2", "3"}, {1, 3, 5}, 0},
    {"1;2;3", {"1", "2", "3"}, {1, 3, 5}, 0},
    {"1, 2 ,3", {"1", "2", "3"}, {1, 4, 7}, 0},
    {"  1   2\t 3  ", {"1", "2", "3"}, {3, 7, 10}, 0},
    {"1\t2\r", {"1", "2"}, {1, 3}, 0},
    {"1 2 # X Y", {"1", "2"}, {1, 3}, 0},
    // An empty cell between two separators, or at either end: a missing value,
    // named where it ends.
    {"1\t\t3", {"1", "3"}, {1, 4}, 3},
    {"1\t \t3", {"1", "3"}, {1, 5}, 4},  // the separator that closes the empty cell
    {",1,2", {"1", "2"}, {2, 4}, 1},
    {"1;2;", {"1", "2"}, {1, 3}, 5},
    {"1,2, ", {"1", "2"}, {1, 3}, 6},
    {"1;2;\t", {"1", "2"}, {1, 3}, 6},
    // Tabs at either end are padding, as the batch converter reads them:
    // a spreadsheet's empty first or last column.
    {"\t1\t2", {"1", "2"}, {2, 4}, 0},
    {"1\t2\t", {"1", "2"}, {1, 3}, 0},
    {"\t\t1\t2\t\t\r", {"1", "2"}, {3, 5}, 0},
    {" \t1\t2 \t ", {"1", "2"}, {3, 5}, 0},
    {"\t1\t\t2\t", {"1", "2"}, {2, 5}, 4},  // within the row, still a missing value
    // Separators alone, as a spreadsheet's empty row: no value, no error.
    {"\t\t\t", {}, {}, 0},
    {" ;; ", {}, {}, 0},
    {"# a comment", {}, {}, 0},
    {"", {}, {}, 0},
};

TEST(TableRowText, CellsAndEmptyCells) {
  for (const TSplitCase& c : kSplitCases) {
    SCOPED_TRACE(c.line);
    rows::TRowTokens row;
    table::SplitTableRow(c.line, row);
    ASSERT_EQ(row.count, c.cells.size());
    for (std::size_t k = 0; k < row.count; ++k) {
      EXPECT_EQ(row.tokens[k].text, c.cells[k]);
      EXPECT_EQ(row.tokens[k].column, c.columns[k]);
    }
    EXPECT_EQ(row.emptyAt, c.emptyAt);
    EXPECT_EQ(table::HoldsValues(c.line), !c.cells.empty());
  }
}

TEST(TableRowText, CountGoesOnBeyondTheCellsKept) {
  std::string line;
  for (int k = 0; k < 20; ++k) line += std::to_string(k) + "\t";
  line += "20";
  rows::TRowTokens row;
  table::SplitTableRow(line, row);
  EXPECT_EQ(row.count, 21u);
  EXPECT_EQ(row.tokens[rows::kMaxTokens - 1].text, std::to_string(rows::kMaxTokens - 1));
}

// The input table's cells: one date cell, whichever form it was typed in.
TEST(TableRowText, InputCellsJoinTheSixDateCells) {
  const table::TRowLayout layout{1, 0, 6};
  struct TCase {
    const char* line;
    std::vector<std::string> cells;
  };
  const TCase cases[] = {
      {"2024-03-01\t1\t2\t3\t4\t5\t6", {"2024-03-01", "1", "2", "3", "4", "5", "6"}},
      {"2024\t3\t1\t12\t0\t0.25\t1\t2\t3\t4\t5\t6", {"2024 3 1 12 0 0.25", "1", "2", "3", "4", "5", "6"}},
      {"2024; 3; 1; 12; 0; 0.25; 1; 2; 3; 4; 5; 6", {"2024 3 1 12 0 0.25", "1", "2", "3", "4", "5", "6"}},
      // A row of the wrong count shows its cells as they fall.
      {"2024-03-01\t1\t2", {"2024-03-01", "1", "2"}},
      {"2024-03-01\t1\t2\t3\t4\t5\t6\t7\t8", {"2024-03-01", "1", "2", "3", "4", "5", "6"}},
  };
  std::vector<std::string> cells;
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    table::InputCellTexts(c.line, layout, cells);
    EXPECT_EQ(cells, c.cells);
  }
}

}  // namespace

namespace {

// A row without an outcome, as the saved table and the copy give it: the
// rows of a cancelled conversion, of one ended by an error, or of none; and
// through the writer, which gives a converted or failed row its own.
TEST(TableMessages, ARowWithoutAnOutcomeSaysWhy) {
  using table::EPendingReason;
  const struct {
    EPendingReason reason;
    const char* message;
  } cases[] = {
      {EPendingReason::NotConverted, "строка 7: не переведена"},
      {EPendingReason::Cancelled, "строка 7: не переведена: перевод отменён"},
      {EPendingReason::Interrupted, "строка 7: не переведена: перевод прерван ошибкой"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(table::PendingMessage(7, c.reason), c.message);
    table::TTableStore store;
    store.Load(std::string("2024-03-01 1 2 3 4 5 6\n# a comment\n2024-03-02 1 2 3 4 5 6\n"));
    store.ResetResults(6);
    store.SetState(0, table::ERowState::Failed);
    store.Publish(1, {{0, "строка 1: перевод невозможен"}});
    store.SetPendingReason(c.reason);
    const table::TTableSettings settings;
    table::TTableWriter writer(store, settings, {{}, {6}}, table::EExportFormat::Tsv);
    std::string text;
    writer.AppendRow(text, 0);
    writer.AppendRow(text, 1);
    EXPECT_EQ(text, std::string("строка 1: перевод невозможен\n") + table::PendingMessage(3, c.reason) + "\n");
  }
}

// Every reason the date reader gives has its Russian words in the window.
TEST(TableMessages, EveryDateReasonReadsInRussian) {
  const char* const badDates[] = {"2024",
                                  "+024-01-01",
                                  "2024-13-01",
                                  "2024-02-30",
                                  "2024-01-01T24:00",
                                  "2024-01-01T12:60",
                                  "2024-01-01T12:00:61",
                                  "2024-01-01T12:00:00.",
                                  "2024-01-01T12:00:60",
                                  "2024-01-01T12:00+03:00",
                                  "+100000000-01-01"};
  for (const char* date : badDates) {
    SCOPED_TRACE(date);
    const auto parsed = rows::ParseIsoDate(date);
    const auto* error = std::get_if<rows::TDateError>(&parsed);
    ASSERT_NE(error, nullptr);
    rows::TRowFault fault;
    fault.reason = rows::ERowReason::BadDate;
    fault.date = *error;
    fault.text = date;
    const std::string russian = table::ReasonText(fault, rows::EConversion::AskToJ2000, {});
    const std::string english = rows::RowFaultText(fault, rows::EConversion::AskToJ2000, {}, rows::EnglishWording());
    EXPECT_NE(russian, english);
    EXPECT_EQ(russian.find("out of range"), std::string::npos);
    EXPECT_EQ(russian.find("expected"), std::string::npos);
  }
  // The month the day is out of.
  rows::TRowFault day;
  day.reason = rows::ERowReason::BadDate;
  day.date = {8, rows::EDateReason::DayOutOfRange, "2023-02"};
  day.text = "2023-02-29";
  EXPECT_EQ(table::ReasonText(day, rows::EConversion::AskToJ2000, {}),
            "дата: день вне пределов месяца 2023-02: «2023-02-29»");
}

}  // namespace
