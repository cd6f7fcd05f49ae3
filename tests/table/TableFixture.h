#pragma once
// TableFixture: fresh main windows (FormFixture) and the table window opened
// by the main window's button «Таблица…», with helpers to fill the table,
// convert it and read it, and the batch converter's library on the same
// rows, whose output every number of the table is compared with.

#include "batch/Options.h"
#include "batch/RowProcessor.h"
#include "fault/DomainError.h"
#include "table/TableWindow.h"
#include "tests/app/FormFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

// Texts in a failure message as text, not as code units.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

class TableFixture : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    Press(Form1->BtnTable);
    window = Form1->findChild<TTableWindow*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  }

public:
  // The batch converter's output for `lines` with the command line `args`,
  // one entry per line: the result row's values, or empty for a failed row.
  struct TBatchRow {
    bool ok = false;
    std::vector<std::string> values;  // the date and T columns as read, then the results
    std::string message;
  };
  static std::vector<TBatchRow> Batch(std::vector<std::string_view> args, const std::vector<std::string>& lines) {
    const batch::TCommandLine c = batch::ParseCommandLine(args, 1);
    EXPECT_EQ(c.action, batch::TCommandLine::EAction::Run) << c.error;
    batch::TRowProcessor processor(c.options);
    std::vector<TBatchRow> rows;
    std::uint64_t number = 0;
    for (const std::string& line : lines) {
      std::string out, err;
      TBatchRow row;
      row.ok = processor.ProcessLine(line, "-", ++number, out, err);
      std::istringstream values(out);
      for (std::string v; values >> v;) row.values.push_back(v);
      row.message = err;
      rows.push_back(row);
    }
    return rows;
  }

  // Chooses the conversion by its caption ("АСК → J2000").
  void Choose(const char* caption) {
    const int index = window->ConversionBox->findText(QString::fromUtf8(caption));
    ASSERT_GE(index, 0) << caption;
    window->ConversionBox->setCurrentIndex(index);
  }

  // Puts `text` on the clipboard and pastes it with Ctrl+V in the window.
  void PasteByKeys(const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    window->InputView->setFocus();
    QTest::keyClick(window->InputView, Qt::Key_V, Qt::ControlModifier);
  }

  // «Перевести», and waits for the end of the conversion.
  void ConvertAndWait() {
    Press(window->BtnConvert);
    window->Job()->Wait();
  }

  static QString Cell(const QAbstractItemModel* model, int row, int column) {
    return model->data(model->index(row, column)).toString();
  }

  // The result table: the message first, then the result values.
  static int ResultColumns(const QAbstractItemModel* results) { return results->columnCount() - 1; }
  static QString Result(const QAbstractItemModel* results, int row, int k) { return Cell(results, row, k + 1); }
  static QString Message(const QAbstractItemModel* results, int row) { return Cell(results, row, 0); }

  static std::string Joined(const std::vector<std::string>& cells, const char* separator) {
    std::string line;
    for (std::size_t k = 0; k < cells.size(); ++k) line += (k ? separator : "") + cells[k];
    return line;
  }

  TTableWindow* window = nullptr;
};
