// «Открыть OPM…» and «Сохранить как OPM…» of the state vectors' context
// menu: an EME2000 message into «J2000» and its TAI epoch into the date panel
// as UTC, a TOD message into «АСК», the frames the window has not refused
// with a message naming them and changing nothing; a vector saved and opened
// again gives the fields' texts back.

#include "tests/app/FormFixture.h"

#include "app/OpmFiles.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTemporaryDir>

namespace {

using OpmFiles = FormFixture;
using table::EWindowVector;

QString Data(const char* name) { return QString::fromUtf8(ORBCONV_TABLECORE_DATA) + "/" + name; }

QStringList Texts(std::initializer_list<const TFEdit*> fields) {
  QStringList t;
  for (const TFEdit* f : fields) t << f->text();
  return t;
}

QStringList J2000() {
  return Texts(
      {Form1->FEdit_X2, Form1->FEdit_Y2, Form1->FEdit_Z2, Form1->FEdit_Vx2, Form1->FEdit_Vy2, Form1->FEdit_Vz2});
}
QStringList Absolute() {
  return Texts({Form1->FEdit_X, Form1->FEdit_Y, Form1->FEdit_Z, Form1->FEdit_Vx, Form1->FEdit_Vy, Form1->FEdit_Vz});
}
QStringList Date() {
  return Texts({Form1->FEdit_Year, Form1->FEdit_Month, Form1->FEdit_Day, Form1->FEdit_Hour, Form1->FEdit_Minute,
                Form1->FEdit_Second});
}

// The entries of a field's context menu, by their texts.
QStringList MenuEntries(TFEdit* field) {
  QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(4, 4), field->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(field, &open);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QStringList entries;
  if (!menu) return entries;
  for (const QAction* a : menu->actions()) entries << a->text();
  menu->close();
  return entries;
}

TEST_F(OpmFiles, TheContextMenuOfEveryVectorHasBothEntries) {
  ASSERT_TRUE(ShowMainWindow());
  for (TFEdit* field : {Form1->FEdit_X, Form1->FEdit_Vz1, Form1->FEdit_Y2, Form1->FEdit_Z3}) {
    Form1->PageControl1->setCurrentWidget(field->parentWidget());
    const QStringList entries = MenuEntries(field);
    EXPECT_TRUE(entries.contains(QStringLiteral("Открыть OPM…"))) << field->objectName().toStdString();
    EXPECT_TRUE(entries.contains(QStringLiteral("Сохранить как OPM…"))) << field->objectName().toStdString();
  }
}

TEST_F(OpmFiles, Eme2000IntoJ2000AndTodIntoTheAbsoluteVector) {
  ASSERT_TRUE(OpenOpmFile(*Form1, Data("eme2000_tai.opm")));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(J2000(), QStringList({"6778.137", "-0.000125", "1.5E+01", "-1.2345678901234567", "7668.6", "100"}));
  // TAI 2017-01-01T00:00:36.25 is the leap second's 23:59:60.25 UTC.
  EXPECT_EQ(Date(), QStringList({"2016", "12", "31", "23", "59", "60.25"}));
  EXPECT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet4);

  ASSERT_TRUE(OpenOpmFile(*Form1, Data("tod_utc.opm")));
  EXPECT_EQ(Absolute(), QStringList({"6778.137", "-0.000125", "1.5E+01", "-1.2345678901234567", "7668.6", "100"}));
  EXPECT_EQ(Date(), QStringList({"2000", "12", "19", "0", "0", "0"}));
}

TEST_F(OpmFiles, FramesAndTimeSystemsTheWindowHasNotChangeNothing) {
  const QStringList before = J2000() + Absolute() + Date();
  struct TCase {
    const char* file;
    const char* says;
  };
  const TCase cases[] = {
      {"gcrf.opm", ", строка 8: REF_FRAME: «GCRF»: в главное окно берутся векторы EME2000 (в «J2000») и TOD (в «АСК»); "
                   "вектор в этой системе переведите в окне «Таблица…» или командой orbconv-batch convert-odm."},
      {"ut1.opm", ", строка 9: TIME_SYSTEM: UT1: дата главного окна — UTC, а UT1 − UTC даёт только файл параметров "
                  "вращения Земли; переведите сообщение в окне «Таблица…» или командой orbconv-batch convert-odm."},
      {"moon.opm", ", строка 7: CENTER_NAME: центр «MOON» — не Земля; переводится только EARTH."},
      {"two_segments_tt.oem", ": это OEM, а не OPM: сообщение из многих векторов откройте в окне «Таблица…»."},
  };
  for (const TCase& c : cases) {
    messages.clear();
    EXPECT_FALSE(OpenOpmFile(*Form1, Data(c.file)));
    ASSERT_EQ(messages.size(), 1u) << c.file;
    EXPECT_EQ(messages[0].text, QStringLiteral("OPM не открыт:\n") + Data(c.file) + QString::fromUtf8(c.says));
  }
  EXPECT_EQ(J2000() + Absolute() + Date(), before);
}

TEST_F(OpmFiles, AVectorSavedOpensAsItsFields) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  Form1->FEdit_X2->setText("4982.581314436271");
  Form1->FEdit_Y2->setText("-1459.404184353536");
  Form1->FEdit_Z2->setText("4347.035257705366");
  Form1->FEdit_Vx2->setText("-1129.949420389715");
  Form1->FEdit_Vy2->setText("6416.29828422254");
  Form1->FEdit_Vz2->setText("3451.330305982863");
  Form1->FEdit_Second->setText("12.5");
  const QStringList saved = J2000(), date = Date();
  for (const char* name : {"v.opm", "v.xml"}) {
    const QString path = folder.filePath(QString::fromLatin1(name));
    ASSERT_TRUE(SaveOpmTo(*Form1, EWindowVector::J2000, path));
    for (TFEdit* f : {Form1->FEdit_X2, Form1->FEdit_Vz2, Form1->FEdit_Second}) f->setText("0");
    ASSERT_TRUE(OpenOpmFile(*Form1, path));
    EXPECT_EQ(J2000(), saved);
    EXPECT_EQ(Date(), date);
  }
  EXPECT_TRUE(messages.empty());
  SaveOpm(*Form1, EWindowVector::Frozen);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            QStringLiteral("Вектор не сохранён как OPM:\nУ системы «ГИСК» нет имени в сообщениях CCSDS: это система "
                           "программы; сохраняются как OPM векторы «J2000» (EME2000) и «АСК» (TOD)."));
}

}  // namespace
