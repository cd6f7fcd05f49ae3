// The table's store loading text: which lines become rows, with which line
// numbers, where a header row goes, and the shared text outliving the
// caller's hold on it.

#include "tablecore/TableStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct TLoadCase {
  const char* name;
  std::string text;
  std::vector<std::string> rows;
  std::vector<std::uint64_t> lines;
  std::uint64_t headerLine;
};

const TLoadCase kLoadCases[] = {
    {"blank and comment lines are no rows", "1 2\n\n# note\n \t\n3 4\n", {"1 2", "3 4"}, {1, 5}, 0},
    {"no line feed after the last", "1 2\n3 4", {"1 2", "3 4"}, {1, 2}, 0},
    {"separators alone are no row", ",,,\n1,2\n;\n", {"1,2"}, {2}, 0},
    {"a byte-order mark is no cell",
     "\xEF\xBB\xBF"
     "1\t2\r\n\r\n3\t4\r\n",
     {"1\t2\r", "3\t4\r"},
     {1, 3},
     0},
    {"a header row first is kept apart", "X\tY\n1\t2\n", {"1\t2"}, {2}, 1},
    {"a header row after blank lines", "\n# titles\nдата,X\n1,2\n", {"1,2"}, {4}, 3},
    {"a header row later is a row", "1\t2\nX\tY\n", {"1\t2", "X\tY"}, {1, 2}, 0},
    {"a date is no header", "2024-03-01\n", {"2024-03-01"}, {1}, 0},
    {"nothing", "", {}, {}, 0},
};

class TableStoreLoad : public ::testing::TestWithParam<TLoadCase> {};

TEST_P(TableStoreLoad, RowsAndLines) {
  const TLoadCase& c = GetParam();
  table::TTableStore store;
  store.Load(c.text);
  ASSERT_EQ(store.RowCount(), c.rows.size());
  for (std::size_t row = 0; row < c.rows.size(); ++row) {
    EXPECT_EQ(store.Line(row), c.rows[row]) << row;
    EXPECT_EQ(store.LineNumber(row), c.lines[row]) << row;
  }
  EXPECT_EQ(store.HeaderLineNumber(), c.headerLine);
  EXPECT_EQ(store.HeaderLine().empty(), c.headerLine == 0);
}

// "a header row first" as "a_header_row_first".
std::string CaseName(const ::testing::TestParamInfo<TLoadCase>& param) {
  std::string name;
  for (const char ch : std::string_view(param.param.name))
    name += (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ? ch : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Texts, TableStoreLoad, ::testing::ValuesIn(kLoadCases), CaseName);

// The bytes a caller shares stay readable after the caller lets go of
// them, until the next load.
TEST(TableStore, SharedTextOutlivesTheCallersHold) {
  table::TTableStore store;
  {
    auto bytes = std::make_shared<const std::string>("X\tY\n1\t2\n3\t4\n");
    const std::string_view text = *bytes;
    store.Load(text, std::move(bytes));
  }
  ASSERT_EQ(store.RowCount(), 2u);
  EXPECT_EQ(store.HeaderLine(), "X\tY");
  EXPECT_EQ(store.Line(1), "3\t4");

  store.Load(std::string("5\t6\n"));
  ASSERT_EQ(store.RowCount(), 1u);
  EXPECT_EQ(store.Line(0), "5\t6");
  EXPECT_EQ(store.HeaderLineNumber(), 0u);
}

// A new load forgets the results and messages of the rows before.
TEST(TableStore, LoadingResetsTheResults) {
  table::TTableStore store;
  store.Load(std::string("1\n2\n"));
  store.ResetResults(2);
  store.SetState(0, table::ERowState::Failed);
  store.SetState(1, table::ERowState::Converted);
  store.Publish(2, {{0, "строка 1, столбец 1: пустое значение"}});
  store.SetPendingReason(table::EPendingReason::Cancelled);
  ASSERT_EQ(store.FailedCount(), 1u);
  EXPECT_EQ(store.Message(0), "строка 1, столбец 1: пустое значение");

  store.Load(std::string("3\n4\n5\n"));
  EXPECT_EQ(store.Done(), 0u);
  EXPECT_EQ(store.PendingReason(), table::EPendingReason::NotConverted);
  EXPECT_EQ(store.FailedCount(), 0u);
  EXPECT_EQ(store.ResultCount(), 2u);
  for (std::size_t row = 0; row < store.RowCount(); ++row) {
    EXPECT_EQ(store.State(row), table::ERowState::Pending) << row;
    EXPECT_TRUE(store.Message(row).empty()) << row;
  }
}

}  // namespace
