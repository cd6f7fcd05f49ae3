// Whole vectors through the clipboard: six numbers pasted into any field of
// a state vector fill the six, other text pastes into the one field, a
// number the field would not read whole changes nothing and is named, and
// the context menu copies and pastes the vector.

#include "tests/app/FormFixture.h"

#include "controls/VectorClipboard.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include <array>
#include <string>

namespace {

using VectorClipboard = FormFixture;

using TGroup = std::array<TFEdit * TForm1::*, 6>;

struct TGroupCase {
  const char* frame;
  TGroup fields;   // X, Y, Z, Vx, Vy, Vz
  int paste_into;  // the field the user pastes into
};

const std::array kGroups{
    TGroupCase{"АСК",
               {&TForm1::FEdit_X, &TForm1::FEdit_Y, &TForm1::FEdit_Z, &TForm1::FEdit_Vx, &TForm1::FEdit_Vy,
                &TForm1::FEdit_Vz},
               0},
    TGroupCase{"ГВСК",
               {&TForm1::FEdit_X1, &TForm1::FEdit_Y1, &TForm1::FEdit_Z1, &TForm1::FEdit_Vx1, &TForm1::FEdit_Vy1,
                &TForm1::FEdit_Vz1},
               3},
    TGroupCase{"J2000",
               {&TForm1::FEdit_X2, &TForm1::FEdit_Y2, &TForm1::FEdit_Z2, &TForm1::FEdit_Vx2, &TForm1::FEdit_Vy2,
                &TForm1::FEdit_Vz2},
               2},
    TGroupCase{"ГИСК",
               {&TForm1::FEdit_X3, &TForm1::FEdit_Y3, &TForm1::FEdit_Z3, &TForm1::FEdit_Vx3, &TForm1::FEdit_Vy3,
                &TForm1::FEdit_Vz3},
               5},
};

const QStringList kSixNumbers{"-2024.6587540630591775", "6474.2", "-12.5e0", "-7123.123456789", "1.5", ".25"};

void PutOnClipboard(const QString& text) { QApplication::clipboard()->setText(text); }

void PressPaste(TFEdit* field) {
  field->setFocus();
  QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
}

QStringList Texts(const TGroup& group) {
  QStringList texts;
  for (TFEdit* TForm1::*field : group) texts << FormFixture::Text(Form1->*field);
  return texts;
}

// Opens the field's context menu as the menu key would and chooses the
// entry named `entry` (an object name or a visible text).
bool ChooseFromContextMenu(TFEdit* field, const QString& entry) {
  QContextMenuEvent open(QContextMenuEvent::Keyboard, QPoint(4, 4), field->mapToGlobal(QPoint(4, 4)));
  QApplication::sendEvent(field, &open);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return false;
  QAction* chosen = nullptr;
  for (QAction* action : menu->actions())
    if (action->objectName() == entry || action->text() == entry) chosen = action;
  if (chosen) chosen->trigger();
  menu->close();
  return chosen != nullptr;
}

TEST_F(VectorClipboard, SixNumbersPastedIntoAnyFieldOfAVectorFillTheSix) {
  ASSERT_TRUE(ShowMainWindow());
  for (const TGroupCase& g : kGroups) {
    SCOPED_TRACE(g.frame);
    Form1->PageControl1->setCurrentWidget((Form1->*g.fields[0])->parentWidget());
    const QMap<QString, QString> before = AllFieldTexts();
    PutOnClipboard(kSixNumbers.join('\t') + "\r\n");  // a spreadsheet row
    PressPaste(Form1->*g.fields[g.paste_into]);
    EXPECT_EQ(Texts(g.fields), kSixNumbers);  // as typed: not reformatted
    QMap<QString, QString> others = AllFieldTexts();
    for (TFEdit* TForm1::*field : g.fields) others.remove((Form1->*field)->objectName());
    for (auto k = others.cbegin(); k != others.cend(); ++k)
      EXPECT_EQ(k.value(), before.value(k.key())) << k.key().toStdString();
  }
  EXPECT_TRUE(messages.empty());
}

// Text that is not six numbers pastes into the one field, at the cursor.
TEST_F(VectorClipboard, OtherTextPastesIntoTheOneField) {
  ASSERT_TRUE(ShowMainWindow());
  const char* const pasted[] = {"6778.137", "1 2 3 4 5", "1 2 3 4 5 6 7", "x 2 3 4 5 6", "1,2 3,4 5,6"};
  for (const char* text : pasted) {
    SCOPED_TRACE(text);
    for (TFEdit* field : {Form1->FEdit_Y, Form1->FEdit_A}) {
      Type(field, QStringLiteral("12"));
      const QMap<QString, QString> before = AllFieldTexts();
      PutOnClipboard(QString::fromLatin1(text));
      PressPaste(field);  // the cursor stands after "12"
      QMap<QString, QString> expected = before;
      expected[field->objectName()] = QStringLiteral("12") + QString::fromLatin1(text);
      EXPECT_EQ(AllFieldTexts(), expected);
    }
  }
  // A field of no vector takes even six numbers as text of its own.
  Type(Form1->FEdit_A, QString());
  PutOnClipboard(QStringLiteral("1 2 3 4 5 6"));
  PressPaste(Form1->FEdit_A);
  EXPECT_EQ(Text(Form1->FEdit_A), QStringLiteral("1 2 3 4 5 6"));
  EXPECT_TRUE(messages.empty());
}

// Six numbers of which the field would read one only in part: nothing
// changes, and the message names the number and how it would be read.
TEST_F(VectorClipboard, ANumberNotReadWholeChangesNothingAndIsNamed) {
  ASSERT_TRUE(ShowMainWindow());
  struct TRefusal {
    const char* pasted;
    const char* named;
  };
  const TRefusal refusals[] = {
      {"6778,137\t0\t0\t0\t7612,1\t0", "число 1 из шести, «6778,137», поле прочтёт не целиком, только «6778». "
                                       "Дробную часть отделяйте точкой."},
      {"1 2 3km 4 5 6", "число 3 из шести, «3km», поле прочтёт не целиком, только «3»."},
  };
  for (const TRefusal& r : refusals) {
    SCOPED_TRACE(r.pasted);
    messages.clear();
    const QMap<QString, QString> before = AllFieldTexts();
    PutOnClipboard(QString::fromUtf8(r.pasted));
    PressPaste(Form1->FEdit_Vx);
    EXPECT_EQ(AllFieldTexts(), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, ProgramTitle());
    EXPECT_EQ(messages[0].text, QStringLiteral("Вектор не вставлен: ") + QString::fromUtf8(r.named));
  }
}

TEST_F(VectorClipboard, ContextMenuCopiesAndPastesTheVector) {
  ASSERT_TRUE(ShowMainWindow());
  Form1->PageControl1->setCurrentWidget(Form1->TabSheet4);
  const TGroup& j2000 = kGroups[2].fields;
  for (int k = 0; k < 6; ++k) Type(Form1->*j2000[k], kSixNumbers[k]);

  // «Копировать вектор»: the six texts as one tab-separated line.
  PutOnClipboard(QString());
  ASSERT_TRUE(ChooseFromContextMenu(Form1->FEdit_Vy2, QStringLiteral("Копировать вектор")));
  EXPECT_EQ(QApplication::clipboard()->text(), kSixNumbers.join('\t'));

  // «Вставить вектор» into another vector, from that line.
  const TGroup& absolute = kGroups[0].fields;
  ASSERT_TRUE(ChooseFromContextMenu(Form1->FEdit_Z, QStringLiteral("Вставить вектор")));
  EXPECT_EQ(Texts(absolute), kSixNumbers);

  // The menu's own paste fills the vector too.
  PutOnClipboard(QStringLiteral("1;2;3;4;5;6"));
  ASSERT_TRUE(ChooseFromContextMenu(Form1->FEdit_Vz, QString::fromLatin1(kPasteEntryName)));
  EXPECT_EQ(Texts(absolute), QStringList({"1", "2", "3", "4", "5", "6"}));
  EXPECT_TRUE(messages.empty());

  // «Вставить вектор» with no vector on the clipboard says so and pastes nothing.
  PutOnClipboard(QStringLiteral("6778.137"));
  const QMap<QString, QString> before = AllFieldTexts();
  ASSERT_TRUE(ChooseFromContextMenu(Form1->FEdit_X, QStringLiteral("Вставить вектор")));
  EXPECT_EQ(AllFieldTexts(), before);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, QStringLiteral("Вектор не вставлен: в буфере обмена нет шести чисел."));
}

// The entries belong to the vectors' fields only.
TEST_F(VectorClipboard, OtherFieldsKeepThePlatformMenu) {
  ASSERT_TRUE(ShowMainWindow());
  EXPECT_FALSE(ChooseFromContextMenu(Form1->FEdit_A, QStringLiteral("Копировать вектор")));
  EXPECT_TRUE(ChooseFromContextMenu(Form1->FEdit_X, QStringLiteral("Копировать вектор")));
}

}  // namespace
