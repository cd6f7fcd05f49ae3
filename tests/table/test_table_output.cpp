// Rows out of the table: Ctrl+C of a selection (tab-separated, header row),
// «Сохранить…» as CSV or TSV (the file replaced whole, a failure reported
// with the path and the reason), «Отмена» in the middle of a conversion or
// of a save; each compared with the batch converter's library.

#include "tests/table/TableFixture.h"

#include "platform/OpenDialog.h"
#include "platform/SaveDialog.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

namespace {

const std::vector<std::string> kRows{
    "2024-03-01T12:00:00.25\t6678.137\t0\t0\t0\t7725.76\t0",
    "2000-01-01\t42164.2\t100.5\t-12.75\t-7.3\t3074.66\t0.25",
    "2024-03-01\tabc\t0\t0\t0\t7500\t0",
    "1987-12-31T23:59:59.999Z\t-4132.8705\t5620.3312\t-1312.005\t-3.1234e3\t-2876.25\t5511.125",
};

std::vector<std::string> BatchRows() {
  std::vector<std::string> rows;
  for (std::string r : kRows) {
    for (char& c : r)
      if (c == '\t') c = ' ';
    rows.push_back(r);
  }
  return rows;
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(no file)");
}

// A low orbit sampled ten seconds apart, as a spreadsheet column gives it.
QByteArray ManyRows(int count) {
  std::string text;
  char line[200];
  for (int k = 0; k < count; ++k) {
    const double a = 0.011 * k;
    std::snprintf(line, sizeof line, "2024-03-%02dT%02d:%02d:%02d\t%.6f\t%.6f\t%.6f\t%.6f\t%.6f\t%.6f\n",
                  1 + k / 86400 % 28, k / 3600 % 24, k / 60 % 60, k % 60, 6878.137 * std::cos(a), 4275.0 * std::sin(a),
                  5388.0 * std::sin(a), -7612.6 * std::sin(a), 4731.0 * std::cos(a), 5963.0 * std::cos(a));
    text += line;
  }
  return QByteArray::fromStdString(text);
}

class TableOutput : public TableFixture {
protected:
  void SetUp() override {
    TableFixture::SetUp();
    ASSERT_TRUE(folder_.isValid());
    Choose("АСК → J2000");
    PasteByKeys(QString::fromStdString(Joined(kRows, "\n")));
    ConvertAndWait();
    expected = Batch({"ask-to-j2000"}, BatchRows());
  }

  QString Path(const char* name) const { return QDir(folder_.path()).filePath(QString::fromUtf8(name)); }
  QStringList Files() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden); }

  std::vector<TBatchRow> expected;

private:
  QTemporaryDir folder_;
};

// Cells are the batch output's values (the date echoed first); a failed row
// has empty results and its message.
std::string ExpectedLine(const TableFixture::TBatchRow& b, const std::string& row, const char* separator,
                         bool withInput, const std::string& message, bool messageFirst = false) {
  std::vector<std::string> cells;
  if (messageFirst) cells.push_back(message);
  if (withInput) {
    const QStringList in = QString::fromStdString(row).split('\t');
    for (const QString& c : in) cells.push_back(c.toStdString());
  }
  for (int k = 0; k < 6; ++k) cells.push_back(b.ok ? b.values[1 + k] : std::string());
  if (!messageFirst) cells.push_back(message);
  return TableFixture::Joined(cells, separator);
}

TEST_F(TableOutput, CtrlCCopiesTheSelectionWithItsHeader) {
  // Rows 1 to 2, columns X to Z of the results.
  QTableView* view = window->ResultView;
  view->setFocus();
  view->selectionModel()->select(QItemSelection(view->model()->index(1, 1), view->model()->index(2, 3)),
                                 QItemSelectionModel::Select);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  const std::string copied = QGuiApplication::clipboard()->text().toStdString();
  EXPECT_EQ(copied, "X, [км]\tY, [км]\tZ, [км]\n" + expected[1].values[1] + "\t" + expected[1].values[2] + "\t" +
                        expected[1].values[3] + "\n\t\t\n");

  // In the input table: the cells as they were pasted.
  view = window->InputView;
  view->setFocus();
  view->selectionModel()->select(QItemSelection(view->model()->index(0, 0), view->model()->index(0, 1)),
                                 QItemSelectionModel::ClearAndSelect);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "дата\tX, [км]\n2024-03-01T12:00:00.25\t6678.137\n");
}

TEST_F(TableOutput, NothingSelectedCopiesTheWholeResultTable) {
  Press(window->BtnCopy);
  const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
  ASSERT_EQ(lines.size(), 6);  // header, four rows, the empty text after the last line end
  // The message column first, as the view shows it while a row has failed.
  EXPECT_EQ(lines[0], QStringLiteral("сообщение\tX, [км]\tY, [км]\tZ, [км]\tVx, [м/с]\tVy, [м/с]\tVz, [м/с]"));
  for (int row = 0; row < 4; ++row) {
    const std::string message = row == 2 ? "строка 3, столбец 12: X: не число: «abc»" : "";
    EXPECT_EQ(lines[row + 1].toStdString(), ExpectedLine(expected[row], kRows[row], "\t", false, message, true));
  }
}

// The whole table, input and results and messages, with a header row; the
// saved file opens again as the same rows.
TEST_F(TableOutput, SavedTsvAndCsvHoldEveryRow) {
  const QString tsv = Path("j2000.tsv"), csv = Path("j2000.csv");
  std::optional<QString> answer = tsv;
  const SaveFileChooser previous = SetSaveFileChooser([&](QWidget*, const QString&) { return answer; });
  Press(window->BtnSave);
  window->Job()->Wait();
  answer = csv;
  Press(window->BtnSave);
  window->Job()->Wait();
  SetSaveFileChooser(previous);

  std::string wantTsv = "дата\tX, [км]\tY, [км]\tZ, [км]\tVx, [м/с]\tVy, [м/с]\tVz, [м/с]\tX, [км]\tY, [км]\tZ, "
                        "[км]\tVx, [м/с]\tVy, [м/с]\tVz, [м/с]\tсообщение\n";
  std::string wantCsv = "дата,\"X, [км]\",\"Y, [км]\",\"Z, [км]\",\"Vx, [м/с]\",\"Vy, [м/с]\",\"Vz, [м/с]\",\"X, "
                        "[км]\",\"Y, [км]\",\"Z, [км]\",\"Vx, [м/с]\",\"Vy, [м/с]\",\"Vz, [м/с]\",сообщение\n";
  for (int row = 0; row < 4; ++row) {
    const std::string message = row == 2 ? "строка 3, столбец 12: X: не число: «abc»" : "";
    wantTsv += ExpectedLine(expected[row], kRows[row], "\t", true, message) + "\n";
    wantCsv += ExpectedLine(expected[row], kRows[row], ",", true, message.empty() ? "" : "\"" + message + "\"") + "\n";
  }
  EXPECT_EQ(ReadAll(tsv).toStdString(), wantTsv);
  EXPECT_EQ(ReadAll(csv).toStdString(), wantCsv);
  EXPECT_TRUE(messages.empty());

  // The saved CSV opens again: its header row is known as one, then the
  // rows as they were typed.
  const OpenFileChooser previousOpen =
      SetOpenFileChooser([&](QWidget*, const QString&, const QString&) { return std::optional<QString>(csv); });
  Press(window->BtnOpen);
  SetOpenFileChooser(previousOpen);
  ASSERT_EQ(window->InputView->model()->rowCount(), 4);
  EXPECT_EQ(Cell(window->InputView->model(), 0, 0), "2024-03-01T12:00:00.25");
  EXPECT_TRUE(window->StatusLabel->text().startsWith(QStringLiteral("Строка 1 — заголовок: дата,")));
}

TEST_F(TableOutput, ASaveThatFailsSaysWhereAndWhyAndLeavesNoFile) {
  const QString path = Path("missing-folder/j2000.csv");
  window->SaveTo(path);
  window->Job()->Wait();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Не удалось сохранить таблицу:\n") +
                                          QDir::toNativeSeparators(path) + "\n"))
      << messages[0].text.toStdString();
  EXPECT_GT(messages[0].text.size(), QStringLiteral("Не удалось сохранить таблицу:\n\n").size() + path.size());
  EXPECT_TRUE(Files().isEmpty());
}

TEST_F(TableOutput, SavingReplacesAnOldFileWhole) {
  const QString path = Path("j2000.tsv");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100000, '#'));
  }
  window->SaveTo(path);
  window->Job()->Wait();
  const QByteArray saved = ReadAll(path);
  EXPECT_FALSE(saved.contains('#'));
  EXPECT_TRUE(saved.startsWith("дата\t"));
  EXPECT_EQ(saved.count('\n'), 5);
  EXPECT_EQ(Files(), QStringList{"j2000.tsv"});
}

// A disk that fills during the save (a file-size limit below the table's
// text): in the first piece written, or in the third of a large table's
// pieces. The old file stays byte for byte, no temporary is left, and the
// window says where and why.
TEST_F(TableOutput, ASaveOnADiskThatFillsKeepsTheOldFileAndSaysWhy) {
  struct Case {
    const char* what;
    int rows;  // 0: the fixture's four
    rlim_t limit;
  };
  const Case cases[] = {{"four rows", 0, 200}, {"a large table", 30000, 5u << 19}};
  const QString path = Path("j2000.tsv");
  const std::string old_text = "the old table\n" + std::string(1000, '#') + "\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.rows != 0) {
      window->LoadText(ManyRows(c.rows));
      ConvertAndWait();
    }
    {
      QFile old(path);
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write(old_text.data(), static_cast<qint64>(old_text.size()));
    }
    messages.clear();
    {
      const test_support::FileSizeLimit full_disk(c.limit);
      window->SaveTo(path);
      window->Job()->Wait();
    }
    EXPECT_EQ(ReadAll(path).toStdString(), old_text);
    EXPECT_EQ(Files(), QStringList{"j2000.tsv"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QStringLiteral("Не удалось сохранить таблицу:\n") + QDir::toNativeSeparators(path) +
                                    "\n" + QStringLiteral("файл слишком велик"));
  }
}

// A large copy is made off the window's thread, to the same text.
TEST_F(TableOutput, ALargeCopyGivesTheSameText) {
  window->LoadText(ManyRows(30000));
  ConvertAndWait();
  QGuiApplication::clipboard()->clear();
  Press(window->BtnCopy);
  EXPECT_TRUE(window->Busy());
  window->Job()->Wait();
  const QString copied = QGuiApplication::clipboard()->text();
  EXPECT_EQ(copied.count('\n'), 30001);
  EXPECT_EQ(copied, window->CopyText(window->ResultView));
  EXPECT_EQ(window->StatusLabel->text(), QStringLiteral("В буфер обмена скопировано строк: 30000"));
}

// «Отмена» at the first progress report: the rows converted so far keep
// their results (the batch converter's), the others stay unconverted, and
// the window says so.
TEST_F(TableOutput, CancelledConversionKeepsTheConvertedPart) {
  constexpr int kCount = 400000;
  const QByteArray text = ManyRows(kCount);
  window->LoadText(text);
  const QMetaObject::Connection cancel =
      QObject::connect(window->Progress, &QProgressBar::valueChanged, window, [this](int value) {
        if (value > 0) Press(window->BtnCancel);
      });
  ConvertAndWait();
  QObject::disconnect(cancel);
  const std::size_t done = window->Store().Done();
  ASSERT_GT(done, 0u);
  ASSERT_LT(done, static_cast<std::size_t>(kCount));

  const QAbstractItemModel* results = window->ResultView->model();
  const QList<QByteArray> lines = text.split('\n');
  for (const std::size_t row : {std::size_t{0}, done / 2, done - 1}) {
    std::string line = lines[static_cast<qsizetype>(row)].toStdString();
    for (char& c : line)
      if (c == '\t') c = ' ';
    const TBatchRow b = Batch({"ask-to-j2000"}, {line})[0];
    for (int column = 0; column < 6; ++column)
      EXPECT_EQ(Result(results, static_cast<int>(row), column).toStdString(), b.values[1 + column]);
  }
  for (const std::size_t row : {done, static_cast<std::size_t>(kCount - 1)}) {
    EXPECT_EQ(Result(results, static_cast<int>(row), 0), QString());
    EXPECT_EQ(Message(results, static_cast<int>(row)), QString());
  }
  EXPECT_TRUE(
      window->StatusLabel->text().contains(QStringLiteral("Перевод отменён: не переведено %1").arg(kCount - done)))
      << window->StatusLabel->text().toStdString();
  EXPECT_TRUE(window->BtnConvert->isEnabled());
  EXPECT_FALSE(window->BtnCancel->isEnabled());
}

// A save of rows without an outcome: each carries why in its message, the
// state line says how many were saved so. After «Отмена» in the middle of
// a conversion, and with no conversion at all since the rows came in.
TEST_F(TableOutput, ASaveOfUnconvertedRowsGivesEachItsReason) {
  struct TCase {
    const char* what;
    bool cancel;
    const char* reason;
  };
  const TCase cases[] = {{"after «Отмена»", true, "не переведена: перевод отменён"},
                         {"before any conversion", false, "не переведена"}};
  constexpr int kCount = 300000;
  const QByteArray text = ManyRows(kCount);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    window->LoadText(text);
    if (c.cancel) {
      const QMetaObject::Connection cancel =
          QObject::connect(window->Progress, &QProgressBar::valueChanged, window, [this](int value) {
            if (value > 0) Press(window->BtnCancel);
          });
      ConvertAndWait();
      QObject::disconnect(cancel);
    }
    const std::size_t done = window->Store().Done();
    ASSERT_LT(done, static_cast<std::size_t>(kCount));
    ASSERT_EQ(done != 0, c.cancel);
    const QString path = Path("part.tsv");
    window->SaveTo(path);
    window->Job()->Wait();
    const QList<QByteArray> lines = ReadAll(path).split('\n');
    ASSERT_EQ(lines.size(), kCount + 2);  // the header, the rows, nothing after the last line feed
    // The message column is last; a converted row has none.
    for (const std::size_t row : {std::size_t{0}, done, static_cast<std::size_t>(kCount - 1)}) {
      if (row >= static_cast<std::size_t>(kCount)) continue;
      const QList<QByteArray> cells = lines[static_cast<qsizetype>(row + 1)].split('\t');
      ASSERT_EQ(cells.size(), 14);
      const std::string message = cells.back().toStdString();
      if (row < done) {
        EXPECT_EQ(message, "");
        EXPECT_FALSE(cells[7].isEmpty());
      } else {
        EXPECT_EQ(message, "строка " + std::to_string(row + 1) + ": " + c.reason) << row;
        EXPECT_TRUE(cells[7].isEmpty());
      }
    }
    EXPECT_EQ(window->StatusLabel->text(),
              QStringLiteral(
                  "Таблица сохранена в файл %1. Сохранено без перевода строк: %2 (причина — в столбце «сообщение»)")
                  .arg(QDir::toNativeSeparators(path))
                  .arg(kCount - static_cast<int>(done)));
  }
  EXPECT_TRUE(messages.empty());
}

// «Отмена» in the middle of a save leaves the old file as it was and no
// temporary file beside it.
TEST_F(TableOutput, CancelledSaveLeavesTheOldFile) {
  window->LoadText(ManyRows(400000));
  ConvertAndWait();
  const QString path = Path("big.csv");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("the old file\n");
  }
  const QMetaObject::Connection cancel =
      QObject::connect(window->Progress, &QProgressBar::valueChanged, window, [this](int value) {
        if (value > 0) Press(window->BtnCancel);
      });
  window->SaveTo(path);
  window->Job()->Wait();
  QObject::disconnect(cancel);
  EXPECT_EQ(ReadAll(path), QByteArray("the old file\n"));
  EXPECT_EQ(Files(), QStringList{"big.csv"});
  EXPECT_TRUE(window->StatusLabel->text().startsWith(QStringLiteral("Сохранение отменено")))
      << window->StatusLabel->text().toStdString();
  EXPECT_TRUE(messages.empty());
}

// The results saved as an OEM off the window's thread: a cancel, or a
// disk that fills in the middle of the lines, leaves the old file byte for
// byte and no temporary; a whole save reaches the status line.
TEST_F(TableOutput, AnEphemerisSaveCancelledOrOnAFullDiskLeavesTheOldFile) {
  window->LoadText(ManyRows(200000));
  Choose("GCRS → J2000");
  ConvertAndWait();
  const QString path = Path("big.oem");
  const QByteArray old_text = "the old file\n";
  const auto old_file = [&] {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(old_text);
  };

  old_file();
  const QMetaObject::Connection cancel =
      QObject::connect(window->Progress, &QProgressBar::valueChanged, window, [this](int value) {
        if (value > 0) Press(window->BtnCancel);
      });
  ASSERT_TRUE(window->SaveEphemerisTo(path));
  window->Job()->Wait();
  QObject::disconnect(cancel);
  EXPECT_EQ(ReadAll(path), old_text);
  EXPECT_EQ(Files(), QStringList{"big.oem"});
  EXPECT_TRUE(window->StatusLabel->text().startsWith(QStringLiteral("Сохранение OEM отменено")))
      << window->StatusLabel->text().toStdString();
  EXPECT_TRUE(messages.empty());

  {
    const test_support::FileSizeLimit full_disk(5u << 19);
    ASSERT_TRUE(window->SaveEphemerisTo(path));
    window->Job()->Wait();
  }
  EXPECT_EQ(ReadAll(path), old_text);
  EXPECT_EQ(Files(), QStringList{"big.oem"});
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Не удалось сохранить OEM:\n") + QDir::toNativeSeparators(path) + "\n" +
                                  QStringLiteral("файл слишком велик"));

  ASSERT_TRUE(window->SaveEphemerisTo(path));
  window->Job()->Wait();
  EXPECT_EQ(ReadAll(path).count('\n'), 200000 + 15);
  EXPECT_EQ(window->StatusLabel->text(), QStringLiteral("Сохранено как OEM (KVN) в файл ") +
                                             QDir::toNativeSeparators(path) +
                                             QStringLiteral(": векторов 200000, EME2000, UTC"));
}

}  // namespace
