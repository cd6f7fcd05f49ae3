// Orbit data messages in the table window: an OEM opened gives a row per
// ephemeris line, the conversion from its frame and its time system as the
// table's time scale, and converts as the batch converter does with that
// scale; the results saved as an OEM read back to the bit; a conversion in
// the program's own frames and a message the table cannot take are refused
// with a message that says why.

#include "tests/table/TableFixture.h"

#include "odm/OdmReader.h"
#include "platform/SaveDialog.h"
#include "tablecore/OdmText.h"
#include "text/WholeNumber.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <string>

namespace {

using TableMessages = TableFixture;

QString Data(const char* name) { return QString::fromUtf8(ORBCONV_TABLECORE_DATA) + "/" + name; }

TEST_F(TableMessages, AnEphemerisConvertsInItsFrameAndTimeSystemAndSavesAsOneReadBackToTheBit) {
  Choose("АСК → J2000");
  ASSERT_TRUE(window->OpenFile(Data("two_segments_tt.oem")));
  EXPECT_TRUE(messages.empty());
  ASSERT_EQ(window->Store().RowCount(), 3u);
  EXPECT_EQ(window->ConversionBox->currentText(), QStringLiteral("J2000 → GCRS"));
  EXPECT_EQ(window->TimeScaleBox->currentText(), QStringLiteral("TT"));
  EXPECT_TRUE(window->StatusLabel->text().startsWith(
      QStringLiteral("OEM «LOW ORBITER»: векторов 3 в 2 сегментах, EME2000 (J2000), TT, ускорения не взяты. ")))
      << window->StatusLabel->text().toStdString();

  Choose("J2000 → ITRS");
  EXPECT_TRUE(window->TimeScaleBox->isEnabled());
  EXPECT_EQ(window->TimeScaleBox->currentText(), QStringLiteral("TT"));
  ConvertAndWait();
  const QAbstractItemModel* input = window->InputView->model();
  const QAbstractItemModel* results = window->ResultView->model();
  std::vector<std::string> lines;
  for (int row = 0; row < 3; ++row) {
    std::string line;
    for (int k = 0; k < 7; ++k) line += (k ? " " : "") + Cell(input, row, k).toStdString();
    lines.push_back(line);
  }
  const std::vector<TBatchRow> batch = Batch({"j2000-to-itrs", "--time-scale", "tt"}, lines);
  for (int row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    ASSERT_TRUE(batch[static_cast<std::size_t>(row)].ok) << batch[static_cast<std::size_t>(row)].message;
    for (int k = 0; k < 6; ++k)
      EXPECT_EQ(Result(results, row, k).toStdString(),
                batch[static_cast<std::size_t>(row)].values[1 + static_cast<std::size_t>(k)]);
  }

  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const char* name : {"out.oem", "out.xml"}) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(window->SaveEphemerisTo(path));
    window->Job()->Wait();
    EXPECT_TRUE(window->StatusLabel->text().contains(QStringLiteral("векторов 3, ITRF2020, TT")))
        << window->StatusLabel->text().toStdString();
    const odm::TMessage back = odm::ReadMessageFile(path.toStdString());
    const odm::TSegment& s = back.segments.at(0);
    EXPECT_EQ(s.metadata.ValueOf("OBJECT_NAME"), "LOW ORBITER");
    ASSERT_EQ(s.states.size(), 3u);
    for (std::size_t row = 0; row < 3; ++row)
      for (std::size_t k = 0; k < 6; ++k) {
        const std::string text = k < 3 ? s.states[row].texts[k] : *table::ScaledDecimal(s.states[row].texts[k], 3);
        EXPECT_EQ(text::ReadWholeNumber(text).value, window->Store().Results(row)[k]) << row << " " << k;
      }
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(TableMessages, OwnFramesAndMessagesTheTableCannotTakeAreRefused) {
  window->LoadText("2000-12-19 6778.137 0 0 0 7668.6 0\n");
  Choose("АСК → J2000");
  ConvertAndWait();
  ASSERT_TRUE(window->BtnSaveOem->isEnabled());
  Press(window->BtnSaveOem);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith(
      QStringLiteral("Результаты не сохранены как OEM:\nРезультаты перевода «АСК → J2000» не в системе координат, у "
                     "которой есть имя в сообщениях CCSDS")))
      << messages[0].text.toStdString();

  messages.clear();
  EXPECT_FALSE(window->OpenFile(Data("tdb.opm")));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Сообщение CCSDS не открыто:\n") + Data("tdb.opm") +
                                  QStringLiteral(", строка 9: TIME_SYSTEM: шкалы времени «TDB» в программе нет (есть "
                                                 "UTC, TAI, TT, GPS, UT1)."));
  EXPECT_EQ(window->Store().RowCount(), 1u);  // the table as it was
}

// Rows out of time order are found while the message is written: the old
// file stays as it was, no temporary file is left, and a message says which
// row.
TEST_F(TableMessages, AnEphemerisRefusedOnTheWayLeavesTheOldFile) {
  window->LoadText("2024-03-01T12:00:00 6778.137 0 0 0 7668.6 0\n"
                   "2024-03-01T12:00:10 6778.137 0 0 0 7668.6 0\n"
                   "2024-03-01T12:00:05 6778.137 0 0 0 7668.6 0\n");
  Choose("GCRS → J2000");
  ConvertAndWait();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("old.oem"));
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old\n");
  }
  ASSERT_TRUE(window->SaveEphemerisTo(path));
  EXPECT_FALSE(window->BtnSaveOem->isEnabled());
  window->Job()->Wait();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Результаты не сохранены как OEM:\nСтрока 3: эпоха 2024-03-01T12:00:05 не "
                                             "позже эпохи строки перед ней; строки эфемерид идут по времени."));
  EXPECT_TRUE(window->BtnSaveOem->isEnabled());
  QFile kept(path);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("old\n"));
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.oem"});
}

TEST_F(TableMessages, AnOpmPastedIsARowInItsFrame) {
  QFile f(Data("tod_utc.opm"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  PasteByKeys(QString::fromUtf8(f.readAll()));
  ASSERT_EQ(window->Store().RowCount(), 1u);
  EXPECT_EQ(window->ConversionBox->currentText(), QStringLiteral("TOD → GCRS"));
  EXPECT_EQ(Cell(window->InputView->model(), 0, 4), QStringLiteral("-1.2345678901234567"));
}

}  // namespace

namespace {

// A row of TT dates goes to the main window's date panel, which holds UTC,
// as the same instant in UTC.
TEST_F(TableMessages, ARowOfAnotherScaleGoesToTheMainWindowInUtc) {
  ASSERT_TRUE(window->OpenFile(Data("two_segments_tt.oem")));
  ConvertAndWait();
  window->ShowRowInMainWindow(1);
  EXPECT_TRUE(messages.empty());
  const QStringList date{Form1->FEdit_Year->text(), Form1->FEdit_Month->text(),  Form1->FEdit_Day->text(),
                         Form1->FEdit_Hour->text(), Form1->FEdit_Minute->text(), Form1->FEdit_Second->text()};
  // TT 2024-03-01T12:01:00.5 is UTC 11:59:51.316 (TT - UTC = 69.184 s).
  EXPECT_EQ(date, QStringList({"2024", "3", "1", "11", "59", "51.316"}));
  EXPECT_EQ(Form1->FEdit_X2->text(), QStringLiteral("6773.5"));
  EXPECT_EQ(Form1->FEdit_Vx2->text(), QStringLiteral("-500"));
}

}  // namespace

namespace {

// A message file dropped on the window opens as «Открыть…» opens it; the
// button «Сохранить OEM…» saves through the save dialog.
TEST_F(TableMessages, ADroppedFileOpensAndTheButtonSaves) {
  QMimeData mime;
  mime.setUrls({QUrl::fromLocalFile(Data("itrf2014.oem.xml"))});
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window, &drop);
  ASSERT_EQ(window->Store().RowCount(), 2u);
  EXPECT_EQ(window->ConversionBox->currentText(), QStringLiteral("ITRS → GCRS"));
  EXPECT_EQ(window->TimeScaleBox->currentText(), QStringLiteral("UTC"));

  Choose("ITRS → TEME");
  ConvertAndWait();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath(QStringLiteral("teme.oem"));
  const SaveFileChooser previous =
      SetSaveFileChooser([&](QWidget*, const QString&) { return std::optional<QString>(path); });
  Press(window->BtnSaveOem);
  window->Job()->Wait();
  SetSaveFileChooser(previous);
  EXPECT_TRUE(messages.empty());
  const odm::TMessage back = odm::ReadMessageFile(path.toStdString());
  EXPECT_EQ(back.segments.at(0).metadata.ValueOf("REF_FRAME"), "TEME");
  EXPECT_EQ(back.segments.at(0).metadata.ValueOf("OBJECT_ID"), "2020-002B");
  EXPECT_EQ(back.segments.at(0).states.size(), 2u);
}

}  // namespace
