// Rows that cannot be converted: each stays in its place, marked, with its
// line, column and reason; the rows around it convert; nothing pasted is
// lost or changed. The batch converter fails the same rows.

#include "tests/table/TableFixture.h"

#include <QBrush>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using TableRows = TableFixture;

struct TBadRow {
  const char* caption;
  std::vector<std::string_view> batchArgs;
  const char* row;
  const char* message;  // the whole message the row shows
};

const TBadRow kBadRows[] = {
    {"АСК → J2000",
     {"ask-to-j2000"},
     "2024-03-01\t7000\tabc\t0\t0\t7500\t0",
     "строка 2, столбец 17: Y: не число: «abc»"},
    {"АСК → J2000",
     {"ask-to-j2000"},
     "2024-03-01\t7000\t0\t0",
     "строка 2, столбец 20: мало значений: нужно 7 (дата X Y Z Vx Vy Vz), в строке 4"},
    {"АСК → J2000",
     {"ask-to-j2000"},
     "2024-03-01\t7000,5\t0\t0\t0\t7500\t0",
     "строка 2, столбец 30: лишние значения: нужно 7 (дата X Y Z Vx Vy Vz), в строке 8; дробную часть числа "
     "отделяют точкой, не запятой"},
    {"АСК → J2000", {"ask-to-j2000"}, "2024-03-01\t7000\t\t0\t0\t7500\t0", "строка 2, столбец 17: пустое значение"},
    {"АСК → J2000",
     {"ask-to-j2000"},
     "2024-02-30\t7000\t0\t0\t0\t7500\t0",
     "строка 2, столбец 9: дата: день вне пределов месяца 2024-02: «2024-02-30»"},
    {"АСК → J2000",
     {"ask-to-j2000"},
     "2024\t2\t30\t0\t0\t0\t7000\t0\t0\t0\t7500\t0",
     "строка 2, столбец 1: дата: день вне пределов месяца 2024-02: «2024-02-30T00:00:00»"},
    {"АСК → J2000",
     {"ask-to-j2000"},
     "2024-03-01\t1e999\t0\t0\t0\t7500\t0",
     "строка 2, столбец 12: X: за пределами диапазона double: «1e999»"},
    {"АСК → элементы орбиты",
     {"state-to-elements"},
     "0\t0\t0\t0\t0\t0",
     "строка 2, столбец 1: перевод невозможен: Деление на ноль: расстояние от центра Земли равно нулю"},
    {"Элементы орбиты → АСК",
     {"elements-to-state"},
     "7000\t-0.1\t51.6\t30\t45\t60",
     "строка 2, столбец 1: перевод невозможен: эксцентриситет отрицателен: -0.1"},
    {"Элементы орбиты → АСК", {"elements-to-state"}, "7000\t1\t51.6\t30\t45\t60", nullptr},
};

// The good row put before and after each bad one, in the same conversion.
const char* GoodRow(const std::string& caption) {
  if (caption == "АСК → элементы орбиты") return "7000\t0\t0\t0\t7546.05\t0";
  if (caption == "Элементы орбиты → АСК") return "7000\t0.01\t51.6\t30\t45\t60";
  return "2024-03-01\t7000\t0\t0\t0\t7500\t0";
}

TEST_F(TableRows, ABadRowKeepsItsPlaceAndShowsWhy) {
  for (const TBadRow& bad : kBadRows) {
    SCOPED_TRACE(bad.row);
    Choose(bad.caption);
    const std::string good = GoodRow(bad.caption);
    const std::vector<std::string> rows{good, bad.row, good};
    PasteByKeys(QString::fromStdString(Joined(rows, "\n")));
    ConvertAndWait();
    const QAbstractItemModel* results = window->ResultView->model();
    const QAbstractItemModel* inputs = window->InputView->model();
    ASSERT_EQ(results->rowCount(), 3);
    const QString shown = Message(results, 1);
    if (bad.message) {
      EXPECT_EQ(shown.toStdString(), bad.message);
    }
    // Marked in both tables, no result shown; the rows around it converted.
    EXPECT_NE(results->data(results->index(1, 1), Qt::BackgroundRole), QVariant());
    EXPECT_NE(inputs->data(inputs->index(1, 0), Qt::BackgroundRole), QVariant());
    EXPECT_EQ(Result(results, 1, 0), QString());
    for (const int row : {0, 2}) {
      EXPECT_EQ(Message(results, row), QString());
      EXPECT_NE(Result(results, row, 0), QString());
      EXPECT_EQ(results->data(results->index(row, 1), Qt::BackgroundRole), QVariant());
    }
    // The message column shows while a row has failed.
    EXPECT_FALSE(window->ResultView->isColumnHidden(0));
    // Nothing the user pasted is changed: the whole line in the tooltip.
    EXPECT_EQ(inputs->data(inputs->index(1, 0), Qt::ToolTipRole).toString().toStdString(), bad.row);
    // The batch converter refuses the same row and converts the others.
    const std::vector<TBatchRow> batch = Batch(bad.batchArgs, rows);
    EXPECT_TRUE(batch[0].ok);
    EXPECT_FALSE(batch[1].ok);
    EXPECT_TRUE(batch[2].ok);
    // A fault of the numeric code (e = 1), named at the first value.
    if (!bad.message) {
      EXPECT_TRUE(shown.startsWith(QStringLiteral("строка 2, столбец 1: перевод невозможен: "))) << shown.toStdString();
    }
    EXPECT_EQ(window->StatusLabel->text(), QStringLiteral("Строк: 3. Переведено: 2, с ошибками: 1"));
  }
  EXPECT_TRUE(messages.empty());  // no message box: each row says it
}

// A domain error on the worker thread fails its row; no message box is
// shown from there.
TEST_F(TableRows, ADomainErrorFailsTheRowWithoutABox) {
  Choose("Элементы орбиты → АСК");
  window->LoadText("7000\t1.5\t51.6\t30\t45\t60\n7000\t0.01\t51.6\t30\t45\t60\n");
  ConvertAndWait();
  const QAbstractItemModel* results = window->ResultView->model();
  EXPECT_EQ(Message(results, 0), QStringLiteral("строка 1, столбец 1: перевод невозможен: sqrt: DOMAIN error"));
  EXPECT_NE(Result(results, 1, 0), QString());
  EXPECT_TRUE(messages.empty());
}

// Values of the window's own fields that cannot be read stop the conversion
// with a message; the table stays as it was.
TEST_F(TableRows, AnOptionThatIsNotANumberIsReported) {
  Choose("АСК → ГВСК");
  window->RadiusEdit->setText("6371 км");
  window->LoadText("2024-03-01\t7000\t0\t0\t0\t7500\t0\n");
  Press(window->BtnConvert);
  EXPECT_FALSE(window->Busy());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("радиус Земли, [км]: не число: «6371 км»"));
  EXPECT_EQ(Result(window->ResultView->model(), 0, 0), QString());
}

}  // namespace

namespace {

// A file as Windows tools write it: a byte-order mark, CRLF line ends.
TEST_F(TableRows, AFileWithAByteOrderMarkAndCrlfOpens) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("ask.csv");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "2024-03-01,7000,0,0,0,7500,0\r\n\r\n2024-03-02,7000,0,0,0,7500,0\r\n");
  }
  Choose("АСК → J2000");
  ASSERT_TRUE(window->OpenFile(path));
  ConvertAndWait();
  const QAbstractItemModel* results = window->ResultView->model();
  ASSERT_EQ(results->rowCount(), 2);
  const std::vector<TBatchRow> batch =
      Batch({"ask-to-j2000"}, {"2024-03-01 7000 0 0 0 7500 0", "2024-03-02 7000 0 0 0 7500 0"});
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Message(results, row), QString());
    EXPECT_EQ(Result(results, row, 0).toStdString(), batch[row].values[1]);
  }
  EXPECT_EQ(window->InputView->model()->headerData(1, Qt::Vertical).toInt(), 3);
}

TEST_F(TableRows, AFileThatCannotBeOpenedSaysWhereAndWhy) {
  window->LoadText("2024-03-01\t7000\t0\t0\t0\t7500\t0\n");
  const QString path = QDir::temp().filePath("no-such-folder-of-orbconv/ask.txt");
  EXPECT_FALSE(window->OpenFile(path));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Не удалось открыть файл:\n") +
                                          QDir::toNativeSeparators(path) + "\n"));
  EXPECT_EQ(window->Store().RowCount(), 1u);  // the table as it was
}

}  // namespace

namespace {

// A spreadsheet's column titles, or the table's own copy, start with a
// header row: it is named in the state line and is no row of the table. A
// first row with a number or a date in it is a row.
TEST_F(TableRows, AHeaderRowFirstIsNoRow) {
  Choose("АСК → J2000");
  const char* const good = "2024-03-01\t7000\t0\t0\t0\t7500\t0";
  struct TCase {
    std::string first;
    bool header;
  };
  const TCase cases[] = {
      {"дата\tX, [км]\tY, [км]\tZ, [км]\tVx, [м/с]\tVy, [м/с]\tVz, [м/с]", true},
      {"Date;X;Y;Z;Vx;Vy;Vz", true},
      {"2024-03-01\tX\tY\tZ\tVx\tVy\tVz", false},  // a date: a row that fails
      {"epoch\t7000\tY\tZ\tVx\tVy\tVz", false},    // a number: a row that fails
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.first);
    window->LoadText(QByteArray::fromStdString(c.first + "\n" + good + "\n" + good + "\n"));
    ConvertAndWait();
    const QAbstractItemModel* results = window->ResultView->model();
    ASSERT_EQ(results->rowCount(), c.header ? 2 : 3);
    EXPECT_EQ(window->InputView->model()->headerData(0, Qt::Vertical).toInt(), c.header ? 2 : 1);
    EXPECT_EQ(window->StatusLabel->text().startsWith(QStringLiteral("Строка 1 — заголовок: ")), c.header);
    if (!c.header) {
      EXPECT_NE(Message(results, 0), QString());
    }
    for (int row = c.header ? 0 : 1; row < results->rowCount(); ++row) EXPECT_NE(Result(results, row, 0), QString());
  }
}

}  // namespace
