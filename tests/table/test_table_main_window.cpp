// The table window and the main window: «Таблица…» opens one table window
// with the main window's options; a double-click on a converted row writes
// it into the main window's fields, so that the window's own button, pressed
// then, gives the same texts again. Controls are found by their accessible
// names, which are their captions.

#include "tests/table/TableFixture.h"
#include "text/NumberFormat.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>

namespace {

using TableAndMainWindow = TableFixture;

TEST_F(TableAndMainWindow, TheButtonOpensOneWindowWithTheMainWindowsOptions) {
  // Left of «Сохранить», of the same size.
  EXPECT_EQ(Form1->BtnTable->text(), QStringLiteral("Таблица…"));
  EXPECT_EQ(Form1->BtnTable->size(), Form1->BitBtn5->size());
  EXPECT_EQ(Form1->BtnTable->y(), Form1->BitBtn5->y());
  EXPECT_LT(Form1->BtnTable->geometry().right(), Form1->BitBtn5->x());
  EXPECT_FALSE(Form1->BtnTable->toolTip().isEmpty());

  Type(Form1->FEdit_Rz, "6378.137");
  Type(Form1->FEdit_T, "120.5");
  TypeDate({"2021", "6", "30", "23", "59", "1.5"});
  Press(Form1->Check2);
  Press(Form1->Check4);
  Press(Form1->BtnTable);
  EXPECT_EQ(Form1->findChildren<TTableWindow*>().size(), 1);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->RadiusEdit->text(), QStringLiteral("6378.137"));
  EXPECT_EQ(window->FreezeEdit->text(), QStringLiteral("120.5"));
  EXPECT_EQ(window->DateEdit->text(), QStringLiteral("2021 6 30 23 59 1.5"));
  EXPECT_EQ(window->SizeBox->currentIndex(), 1);
  EXPECT_EQ(window->AnomalyBox->currentIndex(), 1);
  EXPECT_EQ(window->FromNodeBox->currentIndex(), 0);
}

// The nine conversions of the program's own frames, captioned as the main
// window names the frames, then those of the IAU frames with their Latin
// names; each result table has the batch converter's result columns and the
// message.
TEST_F(TableAndMainWindow, TheConversionsAreOffered) {
  QStringList captions;
  for (int k = 0; k < window->ConversionBox->count(); ++k) captions << window->ConversionBox->itemText(k);
  EXPECT_EQ(captions, (QStringList{"Дата → Юлианская дата",
                                   "Элементы орбиты → АСК",
                                   "АСК → элементы орбиты",
                                   "АСК → J2000",
                                   "J2000 → АСК",
                                   "АСК → ГВСК",
                                   "ГВСК → АСК",
                                   "АСК → ГИСК",
                                   "ГИСК → АСК",
                                   "GCRS → ITRS",
                                   "ITRS → GCRS",
                                   "J2000 → GCRS",
                                   "GCRS → J2000",
                                   "J2000 → ITRS",
                                   "ITRS → J2000",
                                   "TEME → ITRS",
                                   "ITRS → TEME",
                                   "TEME → GCRS",
                                   "GCRS → TEME",
                                   "GCRS → CIRS",
                                   "CIRS → GCRS",
                                   "GCRS → TIRS",
                                   "TIRS → GCRS",
                                   "ITRS → CIRS",
                                   "CIRS → ITRS",
                                   "ITRS → TIRS",
                                   "TIRS → ITRS",
                                   "GCRS → TOD",
                                   "TOD → GCRS",
                                   "ITRS → TOD",
                                   "TOD → ITRS",
                                   "GCRS → MOD",
                                   "MOD → GCRS",
                                   "ITRS → MOD",
                                   "MOD → ITRS",
                                   "J2000 → ГВСК и ITRS, их разность",
                                   "ITRS → широта, долгота, высота WGS 84",
                                   "широта, долгота, высота WGS 84 → ITRS"}));
  for (int k = 0; k < window->ConversionBox->count(); ++k) {
    window->ConversionBox->setCurrentIndex(k);
    const auto kind = static_cast<rows::EConversion>(window->ConversionBox->itemData(k).toInt());
    EXPECT_EQ(static_cast<std::size_t>(window->ResultView->model()->columnCount()), rows::Info(kind).results.size() + 1)
        << captions[k].toStdString();
  }
}

TEST_F(TableAndMainWindow, AccessibleNamesAreTheCaptions) {
  std::vector<const QAbstractButton*> buttons;
  for (const QAbstractButton* b : window->findChildren<QPushButton*>()) buttons.push_back(b);
  for (const QAbstractButton* b : window->findChildren<QRadioButton*>()) buttons.push_back(b);
  EXPECT_EQ(buttons.size(), 11u);
  for (const QAbstractButton* button : buttons) {
    EXPECT_FALSE(button->text().isEmpty());
    EXPECT_EQ(button->accessibleName(), button->text());
  }
  for (const QLabel* label : window->findChildren<QLabel*>()) {
    if (label->buddy()) {
      EXPECT_EQ(label->buddy()->accessibleName(), label->text());
    }
  }
  EXPECT_EQ(window->InputView->accessibleName(), QStringLiteral("Исходные строки"));
  EXPECT_EQ(window->ResultView->accessibleName(), QStringLiteral("Результат"));
  EXPECT_EQ(window->DateEdit->accessibleName(), QStringLiteral("Дата и время"));
  // The state line is read out by its text, as it changes; what it is, is
  // its description.
  for (const char* rows : {"", "2024-03-01\t7000\t0\t0\t0\t7500\t0\n"}) {
    window->LoadText(rows);
    QAccessibleInterface* state = QAccessible::queryAccessibleInterface(window->StatusLabel);
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->text(QAccessible::Name), window->StatusLabel->text());
    EXPECT_EQ(state->text(QAccessible::Description), QStringLiteral("Состояние"));
  }
  // Every control the user works with has a name.
  for (const QWidget* w : window->findChildren<QWidget*>()) {
    const bool usersControl = w->focusPolicy() != Qt::NoFocus && w->isVisibleTo(window) && !w->inherits("QScrollBar") &&
                              w->parentWidget() && !w->parentWidget()->inherits("QAbstractScrollArea");
    if (usersControl) {
      EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
    }
  }
}

// A double-click puts the row into the main window; the main window's own
// button then gives the texts the table put there.
struct TShownRow {
  const char* caption;
  const char* row;
  QAbstractButton* (*button)();  // the main window's conversion
  std::vector<TFEdit * TForm1::*> typed;
  std::vector<TFEdit * TForm1::*> results;
};

using F = TForm1;
const std::vector<TFEdit * F::*> kAbsolute{&F::FEdit_X,  &F::FEdit_Y,  &F::FEdit_Z,
                                           &F::FEdit_Vx, &F::FEdit_Vy, &F::FEdit_Vz};
const std::vector<TFEdit * F::*> kJ2000{&F::FEdit_X2,  &F::FEdit_Y2,  &F::FEdit_Z2,
                                        &F::FEdit_Vx2, &F::FEdit_Vy2, &F::FEdit_Vz2};
const std::vector<TFEdit * F::*> kFrozen{&F::FEdit_X3,  &F::FEdit_Y3,  &F::FEdit_Z3,
                                         &F::FEdit_Vx3, &F::FEdit_Vy3, &F::FEdit_Vz3};
const std::vector<TFEdit * F::*> kGreenwich{&F::FEdit_X1,  &F::FEdit_Y1,  &F::FEdit_Z1,
                                            &F::FEdit_Vx1, &F::FEdit_Vy1, &F::FEdit_Vz1};
const std::vector<TFEdit * F::*> kJulian{&F::FEdit_JD, &F::FEdit_Tstar};
const std::vector<TFEdit * F::*> kGreenwichAndPlace{&F::FEdit_X1,  &F::FEdit_Y1,    &F::FEdit_Z1,
                                                    &F::FEdit_Vx1, &F::FEdit_Vy1,   &F::FEdit_Vz1,
                                                    &F::FEdit_fi,  &F::FEdit_lamda, &F::FEdit_H};
const std::vector<TFEdit * F::*> kElements{&F::FEdit_A, &F::FEdit_e,  &F::FEdit_i,  &F::FEdit_omega, &F::FEdit_niu,
                                           &F::FEdit_w, &F::FEdit_Ha, &F::FEdit_Hp, &F::FEdit_Eniu,  &F::FEdit_u};
const std::vector<TFEdit * F::*> kTypedElements{&F::FEdit_A,     &F::FEdit_e,   &F::FEdit_i,
                                                &F::FEdit_omega, &F::FEdit_niu, &F::FEdit_w};

TEST_F(TableAndMainWindow, DoubleClickWritesTheRowIntoTheMainWindow) {
  const std::vector<TShownRow> cases{
      {"АСК → J2000", "2024-03-01T12:00:00.25\t6678.137\t1.5\t-2\t0.5\t7725.76\t-3",
       [] { return static_cast<QAbstractButton*>(Form1->Transfer4Btn); }, kAbsolute, kJ2000},
      {"J2000 → АСК", "2000-01-01\t42164.2\t100.5\t-12.75\t-7.3\t3074.66\t0.25",
       [] { return static_cast<QAbstractButton*>(Form1->Transfer3Btn); }, kJ2000, kAbsolute},
      {"АСК → ГВСК", "2024\t3\t1\t12\t0\t0.25\t42164.2\t100.5\t-12.75\t-7.3\t3074.66\t0.25",
       [] { return static_cast<QAbstractButton*>(Form1->Transfer6Btn); }, kAbsolute, kGreenwichAndPlace},
      {"ГИСК → АСК", "1987-12-31T23:59:59.999Z\t-125.5\t7000\t0\t0\t0\t7500\t0",
       [] { return static_cast<QAbstractButton*>(Form1->Transfer7Btn); }, kFrozen, kAbsolute},
      {"АСК → элементы орбиты", "6678.137\t0\t0\t0\t7725.76\t10",
       [] { return static_cast<QAbstractButton*>(Form1->Transfer1Btn); }, kAbsolute, kElements},
      {"ГВСК → АСК", "2024-03-01T18:30:00\t1000\t-6500\t300\t7000.5\t100\t-2",
       [] { return static_cast<QAbstractButton*>(Form1->Transfer5Btn); }, kGreenwich, kAbsolute},
      {"АСК → ГИСК", "2051-07-14T06:30:15\t3600\t42164.2\t100.5\t-12.75\t-7.3\t3074.66\t0.25",
       [] { return static_cast<QAbstractButton*>(Form1->Transfer8Btn); }, kAbsolute, kFrozen},
      {"Дата → Юлианская дата",
       "1987-12-31T23:59:59.999Z",
       [] { return static_cast<QAbstractButton*>(Form1->DateRunBtn); },
       {},
       kJulian},
      {"Элементы орбиты → АСК", "7000\t0.01\t51.6\t30\t45\t60",
       [] { return static_cast<QAbstractButton*>(Form1->Transfer2Btn); }, kTypedElements, kAbsolute},
  };
  Form1->show();
  for (const TShownRow& c : cases) {
    SCOPED_TRACE(c.caption);
    Choose(c.caption);
    window->RadiusEdit->setText("6371");
    window->LoadText(QByteArray(c.row) + "\n");
    ConvertAndWait();
    QTableView* view = window->ResultView;
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    // A press first, as the user's double-click begins with one.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());

    // The typed cells as they were typed; the time and date fields of the
    // row where the conversion reads them.
    const QStringList cells = QString::fromUtf8(c.row).split('\t');
    for (std::size_t k = 0; k < c.typed.size(); ++k)
      EXPECT_EQ(Text(Form1->*c.typed[k]), cells[cells.size() - 6 + static_cast<qsizetype>(k)]) << k;
    std::vector<QString> written;
    for (TFEdit* F::*field : c.results) written.push_back(Text(Form1->*field));
    // The main window's own button recomputes the same texts.
    Press(c.button());
    EXPECT_TRUE(messages.empty()) << (messages.empty() ? "" : messages[0].text.toStdString());
    for (std::size_t k = 0; k < c.results.size(); ++k) EXPECT_EQ(Text(Form1->*c.results[k]), written[k]) << k;
  }
  EXPECT_EQ(Text(Form1->FEdit_Rz), QStringLiteral("6371"));
  EXPECT_EQ(Text(Form1->FEdit_T), QStringLiteral("3600"));
  EXPECT_EQ(Text(Form1->FEdit_Second), QStringLiteral("59.999"));  // of the last dated row: the fraction kept
}

// The elements typed in the other modes set the orbit panel's boxes to
// them, so that its button reads the same elements.
TEST_F(TableAndMainWindow, DoubleClickSetsTheInputModes) {
  Form1->show();
  Choose("Элементы орбиты → АСК");
  window->SizeBox->setCurrentIndex(1);
  window->AnomalyBox->setCurrentIndex(1);
  window->FromNodeBox->setCurrentIndex(1);
  window->RadiusEdit->setText("6371");
  window->LoadText("39000\t500\t63.4\t120\t10\t270\n");
  ConvertAndWait();
  window->ShowRowInMainWindow(0);
  EXPECT_TRUE(Form1->Check2->isChecked());
  EXPECT_TRUE(Form1->Check4->isChecked());
  EXPECT_TRUE(Form1->Check6->isChecked());
  EXPECT_EQ(Text(Form1->FEdit_Ha), QStringLiteral("39000"));
  EXPECT_EQ(Text(Form1->FEdit_Hp), QStringLiteral("500"));
  EXPECT_EQ(Text(Form1->FEdit_Eniu), QStringLiteral("10"));
  EXPECT_EQ(Text(Form1->FEdit_u), QStringLiteral("270"));
  std::vector<QString> written;
  for (TFEdit* F::*field : kAbsolute) written.push_back(Text(Form1->*field));
  Press(Form1->Transfer2Btn);
  for (std::size_t k = 0; k < kAbsolute.size(); ++k) EXPECT_EQ(Text(Form1->*kAbsolute[k]), written[k]) << k;
  EXPECT_TRUE(messages.empty());
}

// «Таблица…» pressed again takes the main window's settings anew; the
// results stay unless one that changes them changed. Each case converts two
// rows, then does `between` in the main window (or with the table's row)
// before the button is pressed again.
struct TPressedAgain {
  const char* what;
  const char* caption;
  bool dateForAll;
  const char* rows;
  void (*between)(TTableWindow* window);
  bool kept;
};

const char kStateRows[] = "2024-03-01T12:00:00\t6678.137\t0\t0\t0\t7725.76\t0\n"
                          "2024-03-02T12:00:00\t7000\t10\t0\t0\t7500\t1\n";
const char kUndatedStates[] = "6678.137\t0\t0\t0\t7725.76\t0\n7000\t10\t0\t0\t7500\t1\n";
const char kElementRows[] = "7000\t0.01\t51.6\t30\t45\t60\n26600\t0.74\t63.4\t120\t10\t270\n";

const TPressedAgain kPressedAgain[] = {
    {"nothing changed", "АСК → ГВСК", false, kStateRows, [](TTableWindow*) {}, true},
    {"a row sent to the main window", "АСК → J2000", false, kStateRows,
     [](TTableWindow* w) { w->ShowRowInMainWindow(1); }, true},
    {"the radius, which this conversion does not read", "АСК → J2000", false, kStateRows,
     [](TTableWindow*) { FormFixture::Type(Form1->FEdit_Rz, "6000"); }, true},
    {"the radius, to the same value", "АСК → ГВСК", false, kStateRows,
     [](TTableWindow*) { FormFixture::Type(Form1->FEdit_Rz, "6378.1370"); }, true},
    {"the radius", "АСК → ГВСК", false, kStateRows, [](TTableWindow*) { FormFixture::Type(Form1->FEdit_Rz, "6371"); },
     false},
    {"the date, with a date column", "АСК → ГИСК", false, "2024-03-01T12:00:00\t0\t6678.137\t0\t0\t0\t7725.76\t0\n",
     [](TTableWindow*) {
       FormFixture::TypeDate({"2021", "6", "30", "0", "0", "0"});
     },
     true},
    {"the date for every row", "АСК → J2000", true, kUndatedStates,
     [](TTableWindow*) {
       FormFixture::TypeDate({"2021", "6", "30", "0", "0", "0"});
     },
     false},
    {"the time since freezing, with a T column", "АСК → ГИСК", false,
     "2024-03-01T12:00:00\t0\t6678.137\t0\t0\t0\t7725.76\t0\n",
     [](TTableWindow*) { FormFixture::Type(Form1->FEdit_T, "99"); }, true},
    {"the elements' input mode", "Элементы орбиты → АСК", false, kElementRows,
     [](TTableWindow*) { FormFixture::Press(Form1->Check2); }, false},
    {"an input mode, for a conversion without elements", "АСК → J2000", false, kStateRows,
     [](TTableWindow*) { FormFixture::Press(Form1->Check2); }, true},
};

TEST_F(TableAndMainWindow, PressingTheButtonAgainKeepsTheResultsUnlessASettingOfThemChanged) {
  for (const TPressedAgain& c : kPressedAgain) {
    SCOPED_TRACE(c.what);
    Type(Form1->FEdit_Rz, "6378.137");
    Type(Form1->FEdit_T, "0");
    TypeDate({"2024", "3", "1", "12", "0", "0"});
    if (Form1->Check2->isChecked()) Press(Form1->Check2);
    Press(Form1->BtnTable);
    Choose(c.caption);
    Press(c.dateForAll ? window->DateForAll : window->DateInColumn);
    Press(window->FreezeInColumn);
    window->LoadText(c.rows);
    ConvertAndWait();
    const std::size_t rows = window->Store().RowCount();
    ASSERT_EQ(window->Store().Done(), rows);
    ASSERT_EQ(window->Store().FailedCount(), 0u) << window->Store().Message(0);
    ASSERT_EQ(window->Progress->value(), window->Progress->maximum());

    c.between(window);
    Press(Form1->BtnTable);
    EXPECT_EQ(Form1->findChildren<TTableWindow*>().size(), 1);
    if (c.kept) {
      EXPECT_EQ(window->Store().Done(), rows);
      EXPECT_FALSE(Result(window->ResultView->model(), 0, 0).isEmpty());
      EXPECT_EQ(window->Progress->value(), window->Progress->maximum());
      EXPECT_TRUE(window->StatusLabel->text().contains(QStringLiteral("Переведено: %1").arg(rows)))
          << window->StatusLabel->text().toStdString();
    } else {
      EXPECT_EQ(window->Store().Done(), 0u);
      EXPECT_TRUE(Result(window->ResultView->model(), 0, 0).isEmpty());
      EXPECT_EQ(window->Progress->value(), 0);  // not the finished conversion's full bar
      EXPECT_TRUE(window->StatusLabel->text().endsWith(QStringLiteral("Не переведены")))
          << window->StatusLabel->text().toStdString();
    }
  }
  EXPECT_TRUE(messages.empty());
}

// An option of the table window set away and back: the results go at the
// first change, as they no longer hold.
TEST_F(TableAndMainWindow, AnOptionThatChangesTheResultsClearsThem) {
  Choose("АСК → J2000");
  window->LoadText(kStateRows);
  ConvertAndWait();
  ASSERT_EQ(window->Store().Done(), 2u);
  Choose("J2000 → АСК");
  EXPECT_EQ(window->Store().Done(), 0u);
  ConvertAndWait();
  ASSERT_EQ(window->Store().Done(), 2u);
  window->RadiusEdit->setText("1");
  QTest::keyClick(window->RadiusEdit, Qt::Key_2);  // not read by this conversion
  EXPECT_EQ(window->Store().Done(), 2u);
  Press(window->DateForAll);
  EXPECT_EQ(window->Store().Done(), 0u);
}

TEST_F(TableAndMainWindow, AFailedRowIsNotWrittenIntoTheMainWindow) {
  Choose("АСК → J2000");
  window->LoadText("2024-03-01\tabc\t0\t0\t0\t7500\t0\n");
  ConvertAndWait();
  const QMap<QString, QString> before = AllFieldTexts();
  window->ShowRowInMainWindow(0);
  EXPECT_EQ(AllFieldTexts(), before);
  EXPECT_TRUE(window->StatusLabel->text().startsWith(QStringLiteral("Строка 1 не переведена")));
}

}  // namespace

namespace {

// A row of the IAU frames goes to the main window where it starts or ends
// in J2000, the one IAU frame the main window has; any other leaves the main
// window as it was, its date too.
TEST_F(TableAndMainWindow, DoubleClickOfAnIauRowWritesOnlyJ2000) {
  Form1->show();
  const auto doubleClick = [this] {
    QTableView* view = window->ResultView;
    const QRect cell = view->visualRect(view->model()->index(0, 1));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
  };
  Choose("GCRS → ITRS");
  window->LoadText("2024-03-01T12:00:00\t6678.137\t0\t0\t0\t7725.76\t0\n");
  ConvertAndWait();
  const QMap<QString, QString> before = AllFieldTexts();
  doubleClick();
  EXPECT_EQ(AllFieldTexts(), before);

  Choose("GCRS → J2000");
  window->LoadText("2024-03-01T12:00:00\t6678.137\t0\t0\t0\t7725.76\t0\n");
  ConvertAndWait();
  doubleClick();
  EXPECT_EQ(Form1->FEdit_Year->text(), QStringLiteral("2024"));
  const QAbstractItemModel* results = window->ResultView->model();
  const std::array j2000{Form1->FEdit_X2,  Form1->FEdit_Y2,  Form1->FEdit_Z2,
                         Form1->FEdit_Vx2, Form1->FEdit_Vy2, Form1->FEdit_Vz2};
  for (std::size_t k = 0; k < j2000.size(); ++k)
    // The J2000 page's digits of the result the table shows.
    EXPECT_EQ(j2000[k]->text().toStdString(),
              text::FormatFixed(results->data(results->index(0, static_cast<int>(k) + 1)).toString().toDouble(), 15))
        << k;
  EXPECT_EQ(Form1->PageControl1->currentWidget(), Form1->TabSheet4);
}

// The status names the Earth orientation the results rest on, and only
// where they rest on it: not for the bias-precession of UTC dates.
TEST_F(TableAndMainWindow, TheStatusNamesTheEarthOrientationOnlyWhereItApplies) {
  const struct {
    const char* caption;
    bool named;
  } cases[] = {{"GCRS → ITRS", true}, {"GCRS → TOD", true}, {"GCRS → MOD", false}, {"MOD → GCRS", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    Choose(c.caption);
    window->LoadText("2024-03-01T12:00:00\t6678.137\t0\t0\t0\t7725.76\t0\n");
    ConvertAndWait();
    ASSERT_EQ(window->Store().Done(), 1u);
    EXPECT_EQ(window->StatusLabel->text().contains(QStringLiteral("Параметры вращения Земли")), c.named)
        << window->StatusLabel->text().toStdString();
  }
}

}  // namespace
