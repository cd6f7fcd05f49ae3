// The precession-nutation page: the date in, the nine elements of the matrix
// out, each in the field of its row and column.
//
// The matrix itself is proven against ERFA in the Earth orientation tests;
// here the numeric routine is the oracle, and the tests look at what the
// window adds: which field gets which element, what the button reads, what
// it leaves alone, and how it refuses a date outside the model.

#include "tests/app/FormFixture.h"

#include "text/FieldNumber.h"
#include "text/NumberFormat.h"
#include "matem/JulianDate.h"
#include "matem/PrecessionNutation.h"
#include "fault/FloatFault.h"
#include "words/FaultWords.h"

#include <QMap>

#include <array>
#include <cmath>

namespace {

using MatrixPage = FormFixture;

struct TElementField {
  TFEdit* TForm1::*field;
  double matem::TMatrix::*element;
};

// Field name digits r c: row r, column c.
const std::array<TElementField, 9> kElementFields = {{
    {&TForm1::FEdit_a11, &matem::TMatrix::a11},
    {&TForm1::FEdit_a12, &matem::TMatrix::a12},
    {&TForm1::FEdit_a13, &matem::TMatrix::a13},
    {&TForm1::FEdit_a21, &matem::TMatrix::a21},
    {&TForm1::FEdit_a22, &matem::TMatrix::a22},
    {&TForm1::FEdit_a23, &matem::TMatrix::a23},
    {&TForm1::FEdit_a31, &matem::TMatrix::a31},
    {&TForm1::FEdit_a32, &matem::TMatrix::a32},
    {&TForm1::FEdit_a33, &matem::TMatrix::a33},
}};

struct TMatrixCase {
  const char* what;
  std::array<const char*, 6> date;  // as typed
  matem::TCalendarTime value;       // the date those texts read as, at 0h
};

const std::array kMatrixCases = {
    TMatrixCase{"the panel's default date", {"2000", "12", "19", "0", "0", "0"}, {2000, 12, 19, 0, 0, 0}},
    TMatrixCase{"day 1.5 of January 2000: T = 0, the nutation matrix alone",
                {"2000", "1", "1.5", "0", "0", "0"},
                {2000, 1, 1.5, 0, 0, 0}},
    TMatrixCase{"a century back, late in the day", {"1900", "3", "1", "23", "59", "59.9"}, {1900, 3, 1, 0, 0, 0}},
    TMatrixCase{"2099, fractional day", {"2099", "7", "14.25", "6", "0", "0"}, {2099, 7, 14.25, 0, 0, 0}},
};

TEST_F(MatrixPage, ShowsEachElementInTheFieldOfItsRowAndColumn) {
  for (const TMatrixCase& c : kMatrixCases) {
    SCOPED_TRACE(c.what);
    TypeDate(c.date);
    Press(Form1->BtnRunPN);
    const matem::TMatrix m = matem::PrecessionNutationMatrix(matem::CenturiesSinceJ2000(matem::JulianDate0(c.value)));
    for (const TElementField& e : kElementFields) {
      TFEdit* field = Form1->*e.field;
      EXPECT_EQ(Text(field).toStdString(), text::FormatFixed(m.*e.element, 15)) << field->objectName().toStdString();
    }
    EXPECT_TRUE(messages.empty());
    messages.clear();
  }
}

TEST_F(MatrixPage, ShowsARotation) {
  // Read back from the fields (15 decimals, so each element is within 5e-16
  // of the matrix): rows of unit length and mutually perpendicular to 1e-14.
  // A transposed or misplaced element would still pass this; the test above
  // catches those, this one a sign or an element that is not the matrix's.
  TypeDate({"2024", "3", "20", "0", "0", "0"});
  Press(Form1->BtnRunPN);
  double a[3][3];
  for (std::size_t i = 0; i < kElementFields.size(); ++i)
    a[i / 3][i % 3] = (Form1->*kElementFields[i].field)->GetOutText();
  for (int r = 0; r < 3; ++r)
    for (int s = 0; s < 3; ++s) {
      const double dot = a[r][0] * a[s][0] + a[r][1] * a[s][1] + a[r][2] * a[s][2];
      EXPECT_NEAR(dot, r == s ? 1.0 : 0.0, 1e-14) << r << s;
    }
  // 8845.5 days from J2000.0, T = 0.2422: row 1, column 2 is about
  // -(zeta + z) = -4612.44" T = -0.005416 rad, give or take the nutation's
  // dpsi cos(eps0), under 8.4e-5.
  EXPECT_NEAR(a[0][1], -4612.4362 * (8845.5 / 36525.0) * 4.8481368e-6, 1e-4);
  EXPECT_TRUE(messages.empty());
}

TEST_F(MatrixPage, TheTimeOfDayChangesNothing) {
  TypeDate({"2010", "6", "1", "0", "0", "0"});
  Press(Form1->BtnRunPN);
  const QMap<QString, QString> at_midnight = AllFieldTexts();
  for (const auto& time : {std::array{"12", "0", "0"}, std::array{"23", "59", "59"}, std::array{"-5", "130", "7.5"}}) {
    Type(Form1->FEdit_Hour, time[0]);
    Type(Form1->FEdit_Minute, time[1]);
    Type(Form1->FEdit_Second, time[2]);
    Press(Form1->BtnRunPN);
    QMap<QString, QString> now = AllFieldTexts();
    for (const char* name : {"FEdit_Hour", "FEdit_Minute", "FEdit_Second"}) now[name] = at_midnight[name];
    EXPECT_EQ(now, at_midnight) << time[0] << ":" << time[1] << ":" << time[2];
  }
  EXPECT_TRUE(messages.empty());
}

TEST_F(MatrixPage, WritesOnlyTheNineFields) {
  // Not the Julian date, not the epoch time, nothing on the other pages.
  QMap<QString, QString> expected = AllFieldTexts();
  Press(Form1->BtnRunPN);
  QMap<QString, QString> now = AllFieldTexts();
  for (const TElementField& e : kElementFields) {
    const QString name = (Form1->*e.field)->objectName();
    EXPECT_NE(now[name], expected[name]) << name.toStdString();  // each was "0" and is now the element
    now[name] = expected[name];
  }
  EXPECT_EQ(now, expected);
}

struct TRefusedCase {
  const char* what;
  TFEdit* TForm1::*field;
  const char* text;
  const char* message_contains;
};

TEST_F(MatrixPage, RefusesDatesOutsideTheModelAndChangesNoField) {
  const std::array cases = {
      TRefusedCase{"a year past 32 bits", &TForm1::FEdit_Year, "2147483648", "2147483647"},
      TRefusedCase{"a month below 32 bits", &TForm1::FEdit_Month, "-3e9", "2147483647"},
      TRefusedCase{"a day whose epoch cubed overflows", &TForm1::FEdit_Day, "1e300",
                   words::RussianKind(fault::FaultKind::Overflow)},
      TRefusedCase{"a typed value beyond the double range", &TForm1::FEdit_Day, "1e999", "FEdit_Day"},
  };
  for (const TRefusedCase& c : cases) {
    SCOPED_TRACE(c.what);
    TypeDate({"2000", "12", "19", "0", "0", "0"});
    Type(Form1->*c.field, c.text);
    const QMap<QString, QString> before = AllFieldTexts();
    Press(Form1->BtnRunPN);
    EXPECT_EQ(AllFieldTexts(), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, ProgramTitle());
    EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8(c.message_contains))) << messages[0].text.toStdString();
    messages.clear();
  }
}

}  // namespace
