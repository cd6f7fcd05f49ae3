// A text the program puts into a field is shown from its first character:
// a long number is read from its sign and leading digits, never from a tail
// that reads as another, positive number. Checked on an 80-pixel and a
// 150-pixel field for each way the program sets texts: a handler's write,
// the autosave load and the input-mode handlers.

#include "tests/app/FormFixture.h"
#include "tests/io/AutosaveFixtures.h"

#include "io/AutosaveWrite.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontMetrics>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

namespace {

// The position of the character painted at the field's left edge: 0 when
// the text is shown from its first character. Painting settles the field's
// scroll, so the field is painted first.
int FirstShownCharacter(TFEdit* field) {
  field->grab();
  return field->cursorPositionAt(QPoint(0, field->height() / 2));
}

// Whether the text is wider than the field, so that only one end of it can
// be shown: without that the case could not fail.
bool Overflows(const TFEdit* field) {
  return field->fontMetrics().horizontalAdvance(field->text()) > field->contentsRect().width();
}

void PutAutosave(const io::TAutosaveValues& values) {
  QFile file(AutosavePath());
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const std::string text = io::FormatAutosave(values);
  file.write(text.data(), static_cast<qint64>(text.size()));
}

void TypeElements(const char* A, const char* e, const char* i, const char* omega) {
  FormFixture::Type(Form1->FEdit_A, QString::fromLatin1(A));
  FormFixture::Type(Form1->FEdit_e, QString::fromLatin1(e));
  FormFixture::Type(Form1->FEdit_i, QString::fromLatin1(i));
  FormFixture::Type(Form1->FEdit_omega, QString::fromLatin1(omega));
}

struct TViewCase {
  const char* path;
  int width;                          // the field's width for the case
  TFEdit* Ui::TForm1::*field;         // the field that must show its text whole from the start
  std::function<void()> before_show;  // what is in place before the window is first shown
  std::function<void()> typed;        // what the user types then
  std::function<void()> pressed;      // and the presses that make the program set texts
  const char* starts_with;            // the first characters the field must show
};

const TViewCase kViewCases[] = {
    {"handler write", 80, &Ui::TForm1::FEdit_Ha, nullptr, [] { TypeElements("7000.5", "0.001", "51.6", "0"); },
     [] { FormFixture::Press(Form1->Transfer2Btn); }, "7007.5005"},
    {"handler write", 150, &Ui::TForm1::FEdit_X, nullptr, [] { TypeElements("7000.5", "0.001", "51.6", "163.2"); },
     [] { FormFixture::Press(Form1->Transfer2Btn); }, "-6695.013"},
    {"autosave load", 80, &Ui::TForm1::FEdit_A,
     [] {
       io::TAutosaveValues values = autosave_test::FreshValues();
       values.A = 6778.137;
       PutAutosave(values);
     },
     nullptr, nullptr, "6778.137"},
    {"autosave load", 150, &Ui::TForm1::FEdit_X,
     [] {
       io::TAutosaveValues values = autosave_test::FreshValues();
       values.X = -2024.6587540630591775;
       PutAutosave(values);
     },
     nullptr, nullptr, "-2024.65"},
    // The loaded boxes run their handlers, which disable the field after its
    // text was set.
    {"autosave load, then the boxes' handlers", 80, &Ui::TForm1::FEdit_A,
     [] {
       io::TAutosaveValues values = autosave_test::FreshValues();
       values.A = -6778.137;
       values.Check1 = false;
       values.Check2 = true;
       PutAutosave(values);
     },
     nullptr, nullptr, "-6778.137"},
    // The heights typed, the semi-major axis derived, then the first form
    // made active again, which enables the field written.
    {"input-mode handlers", 80, &Ui::TForm1::FEdit_A, nullptr,
     [] {
       FormFixture::Press(Form1->Check2);
       FormFixture::Type(Form1->FEdit_Rz, QStringLiteral("6371"));
       FormFixture::Type(Form1->FEdit_Ha, QStringLiteral("400"));
       FormFixture::Type(Form1->FEdit_Hp, QStringLiteral("380"));
     },
     [] {
       FormFixture::Press(Form1->BtnOrbRun);
       FormFixture::Press(Form1->Check1);
     },
     "6761.0000"},
    {"input-mode handlers", 150, &Ui::TForm1::FEdit_A, nullptr,
     [] {
       FormFixture::Press(Form1->Check2);
       FormFixture::Type(Form1->FEdit_Rz, QStringLiteral("6371"));
       FormFixture::Type(Form1->FEdit_Ha, QStringLiteral("-1000000000000000"));
       FormFixture::Type(Form1->FEdit_Hp, QStringLiteral("-1000000000000000"));
     },
     [] {
       FormFixture::Press(Form1->BtnOrbRun);
       FormFixture::Press(Form1->Check1);
     },
     "-999999999993629.0"},
};

void PrintTo(const TViewCase& c, std::ostream* out) { *out << c.path << ", " << c.width << " px"; }

class ProgramSetText : public FormFixture, public ::testing::WithParamInterface<TViewCase> {};

TEST_P(ProgramSetText, ShowsFromItsFirstCharacter) {
  const TViewCase& c = GetParam();
  {
    TFEdit* const field = Form1->*c.field;
    field->resize(c.width, field->height());
    if (c.before_show) c.before_show();
    ASSERT_TRUE(ShowMainWindow());
    if (c.typed) c.typed();
    const QMap<QString, QString> before = AllFieldTexts();
    if (c.pressed) c.pressed();
    ASSERT_TRUE(messages.empty()) << messages.front().text.toStdString();

    EXPECT_TRUE(Text(field).startsWith(QString::fromLatin1(c.starts_with))) << Text(field).toStdString();
    ASSERT_TRUE(Overflows(field)) << Text(field).toStdString() << " fits the field";
    EXPECT_EQ(FirstShownCharacter(field), 0) << Text(field).toStdString();

    // And so every other field the program set on the way.
    for (TFEdit* other : Form1->findChildren<TFEdit*>()) {
      if (other->isHidden() || other->isReadOnly()) continue;
      if (c.pressed && before.value(other->objectName()) == Text(other)) continue;
      EXPECT_EQ(FirstShownCharacter(other), 0) << other->objectName().toStdString() << " " << Text(other).toStdString();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachPathAndWidth, ProgramSetText, ::testing::ValuesIn(kViewCases),
                         [](const ::testing::TestParamInfo<TViewCase>& p) {
                           std::string name;
                           for (const char* k = p.param.path; *k; ++k)
                             name += std::isalnum(static_cast<unsigned char>(*k)) ? *k : '_';
                           return name + "_" + std::to_string(p.param.width) + "px";
                         });

using FieldView = FormFixture;

// The user's own typing is left alone: the cursor stays where the typing
// left it, at the end of the text, and the field shows that end.
TEST_F(FieldView, TypingStillShowsTheCursorsEnd) {
  ASSERT_TRUE(ShowMainWindow());
  TFEdit* const field = Form1->FEdit_A;
  field->setFocus();
  QTest::keyClicks(field, QStringLiteral("6778.1370000000000001"));
  ASSERT_TRUE(Overflows(field));
  EXPECT_EQ(field->cursorPosition(), Text(field).size());
  EXPECT_GT(FirstShownCharacter(field), 0);
}

// Tab into a field with a long number: the whole text is selected, as in
// any line edit, yet shown from its sign; typing replaces the whole text.
TEST_F(FieldView, TabIntoALongNumberShowsItFromItsSign) {
  ASSERT_TRUE(ShowMainWindow());
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  for (TFEdit* field : {Form1->FEdit_e, Form1->FEdit_Y}) {  // 80 and 150 pixels
    SCOPED_TRACE(field->objectName().toStdString());
    field->SetInText(-2024.6587540630591775);
    ASSERT_TRUE(Overflows(field));
    QWidget* before = field->previousInFocusChain();
    while (!(before->focusPolicy() & Qt::TabFocus) || !before->isVisible()) before = before->previousInFocusChain();
    before->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), field);
    EXPECT_EQ(field->selectedText(), Text(field));
    EXPECT_EQ(FirstShownCharacter(field), 0) << Text(field).toStdString();
    QTest::keyClicks(field, QStringLiteral("7"));
    EXPECT_EQ(Text(field), QStringLiteral("7"));
  }
}

}  // namespace
