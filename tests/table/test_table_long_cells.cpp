// A row with one very long cell, or a very long line, as a hostile paste
// gives them: the tables show each cell and a row's tooltip cut to a few
// hundred bytes, "…" after them, while the store keeps the whole text, which
// the copy writes; the row fails with its reason, the rows around it convert.

#include "tests/table/TableFixture.h"

#include <QTableView>

namespace {

using TableLongCells = TableFixture;

constexpr char kGoodRow[] = "2024-03-01T12:00:00\t6878.137\t0\t0\t0\t7612.6\t0";
constexpr std::size_t kLongBytes = 5u << 20;

// The most bytes of its text a cell and a tooltip show, "…" after them.
constexpr qsizetype kCellBytes = 256;
constexpr qsizetype kTooltipBytes = 200;
// A cut never falls inside a letter, so it may come this much shorter.
constexpr qsizetype kLetterBytes = 4;

std::string LongCellRow() { return "2024-03-01T12:00:00\t" + std::string(kLongBytes, '7') + "\t0\t0\t0\t0\t0"; }

std::string LongLine() {
  std::string line = "2024-03-01T12:00:00";
  while (line.size() < kLongBytes) line += "\tЖ1";  // two-byte letters: the cut falls between them
  return line;
}

TEST_F(TableLongCells, AreShownCutAndKeptWhole) {
  struct TCase {
    const char* what;
    std::string row;
    int longColumn;  // the input column that holds more than a cell shows
  };
  const TCase cases[] = {{"a 5 MiB cell", LongCellRow(), 1}, {"a 5 MB line", LongLine(), -1}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    window->LoadText(QByteArray::fromStdString(std::string(kGoodRow) + "\n" + c.row + "\n" + kGoodRow + "\n"));
    ConvertAndWait();
    const QAbstractItemModel* inputs = window->InputView->model();
    ASSERT_EQ(inputs->rowCount(), 3);
    EXPECT_EQ(window->Store().Line(1), c.row);  // the whole text, kept

    for (int column = 0; column < inputs->columnCount(); ++column) {
      const QString shown = Cell(inputs, 1, column);
      if (column == c.longColumn) {
        ASSERT_TRUE(shown.endsWith(QStringLiteral("…")));
        EXPECT_EQ(shown.chopped(1).toUtf8().size(), kCellBytes);
      } else {
        EXPECT_LE(shown.toUtf8().size(), kCellBytes) << column;
      }
    }
    const QString tooltip = inputs->data(inputs->index(1, 0), Qt::ToolTipRole).toString();
    ASSERT_TRUE(tooltip.endsWith(QStringLiteral("…")));
    EXPECT_LE(tooltip.chopped(1).toUtf8().size(), kTooltipBytes);
    EXPECT_GT(tooltip.chopped(1).toUtf8().size(), kTooltipBytes - kLetterBytes);
    EXPECT_FALSE(tooltip.contains(QChar::ReplacementCharacter));  // no letter cut in half
    EXPECT_TRUE(QString::fromStdString(c.row).startsWith(tooltip.chopped(1)));
    // A short row's tooltip is its whole line.
    EXPECT_EQ(inputs->data(inputs->index(0, 0), Qt::ToolTipRole).toString(), QString::fromUtf8(kGoodRow));

    // The long row fails with its reason; the rows around it convert.
    EXPECT_EQ(window->Store().State(0), table::ERowState::Converted);
    EXPECT_EQ(window->Store().State(1), table::ERowState::Failed);
    EXPECT_EQ(window->Store().State(2), table::ERowState::Converted);
    EXPECT_LE(Message(window->ResultView->model(), 1).size(), 200);

    // The copy writes the whole cell.
    if (c.longColumn >= 0) {
      window->InputView->selectionModel()->clearSelection();
      window->InputView->setFocus();
      const QString copied = window->CopyText(window->InputView);
      EXPECT_TRUE(copied.contains(QString(static_cast<qsizetype>(kLongBytes), QLatin1Char('7'))));
    }
  }
}

}  // namespace
