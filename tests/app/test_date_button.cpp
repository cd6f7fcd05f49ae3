// The date button: the six date fields in, the Julian date at 0h UT and the
// epoch time in Julian centuries out, and bad dates turned away with a
// message and no field changed.

#include "tests/app/FormFixture.h"

#include "fault/FloatFault.h"
#include "words/FaultWords.h"

#include <QMap>

#include <array>
#include <cmath>

namespace {

using DateButton = FormFixture;

struct TDateCase {
  const char* what;
  std::array<const char*, 6> date;  // year, month, day, hour, minute, second as typed
  const char* jd;                   // FEdit_JD as shown, 3 decimals
  const char* t;                    // FEdit_Tstar as shown, 15 decimals
};

// Julian dates by hand: J2000.0 is JD 2451545.0 at 12h on 1 January 2000,
// so 0h of that day is 2451544.5, and 19 December 2000 (day 354 of the leap
// year 2000) is 353 days later, 2451897.5. T = (JD - 2451545) / 36525,
// worked to 20 digits: -0.5 / 36525 = -0.0000136892539356605...,
// 352.5 / 36525 = 0.0096509240246406570..., shown rounded to 15 decimals.
constexpr std::array kDates = {
    TDateCase{"the panel's default date", {"2000", "12", "19", "0", "0", "0"}, "2451897.500", "0.009650924024641"},
    TDateCase{"1 January 2000", {"2000", "1", "1", "0", "0", "0"}, "2451544.500", "-0.000013689253936"},
    TDateCase{"the time of day enters neither value",
              {"2000", "1", "1", "23", "59", "59"},
              "2451544.500",
              "-0.000013689253936"},
    TDateCase{"fractional year and month keep their whole parts",
              {"2000.9", "1.7", "1", "0", "0", "0"},
              "2451544.500",
              "-0.000013689253936"},
    TDateCase{"texts read as the numbers they start with",
              {" 2000 г.", "12-й", "19,75", "ч", "", "-"},
              "2451897.500",
              "0.009650924024641"},
};

TEST_F(DateButton, ShowsJulianDateAndEpochTime) {
  for (const TDateCase& c : kDates) {
    SCOPED_TRACE(c.what);
    Type(Form1->FEdit_JD, "0");
    Type(Form1->FEdit_Tstar, "0");
    TypeDate(c.date);
    Press(Form1->DateRunBtn);
    EXPECT_EQ(Text(Form1->FEdit_JD), QString::fromUtf8(c.jd));
    EXPECT_EQ(Text(Form1->FEdit_Tstar), QString::fromUtf8(c.t));
    EXPECT_TRUE(messages.empty());
    messages.clear();
  }
}

TEST_F(DateButton, ChangesNoOtherField) {
  QMap<QString, QString> expected = AllFieldTexts();
  expected["FEdit_JD"] = "2451897.500";
  expected["FEdit_Tstar"] = "0.009650924024641";
  Press(Form1->DateRunBtn);
  EXPECT_EQ(AllFieldTexts(), expected);
}

TEST_F(DateButton, LargestYearsStillGiveADate) {
  // The edges of the 32-bit range after truncation toward zero are accepted.
  for (const char* year : {"2147483647.9", "-2147483648.9"}) {
    SCOPED_TRACE(year);
    Type(Form1->FEdit_Year, year);
    Type(Form1->FEdit_JD, "0");
    Press(Form1->DateRunBtn);
    EXPECT_TRUE(messages.empty());
    // 365.25 days a year: the date lies about 7.8e11 days from the epoch.
    const double jd = Form1->FEdit_JD->GetOutText();
    EXPECT_NEAR(std::fabs(jd) / 365.25 / 2147483648.0, 1.0, 1e-3) << jd;  // loose: only the magnitude matters
  }
}

struct TRefusedCase {
  const char* what;
  TFEdit* TForm1::*field;
  const char* text;
  bool overflow;  // a typed value beyond the double range, rather than beyond 32 bits
};

const std::array kRefused = {
    TRefusedCase{"a year past 32 bits", &TForm1::FEdit_Year, "2147483648", false},
    TRefusedCase{"a year below 32 bits", &TForm1::FEdit_Year, "-2147483649", false},
    TRefusedCase{"a huge year", &TForm1::FEdit_Year, "1e300", false},
    TRefusedCase{"a month past 32 bits", &TForm1::FEdit_Month, "3e9", false},
    TRefusedCase{"a year beyond the double range", &TForm1::FEdit_Year, "1e999", true},
    TRefusedCase{"a second beyond the double range", &TForm1::FEdit_Second, "-1e999", true},
};

TEST_F(DateButton, RefusesDatesOutsideTheModelWithAMessage) {
  for (const TRefusedCase& c : kRefused) {
    SCOPED_TRACE(c.what);
    Type(Form1->FEdit_JD, "11");
    Type(Form1->FEdit_Tstar, "22");
    Type(Form1->*c.field, c.text);
    const QMap<QString, QString> before = AllFieldTexts();
    Press(Form1->DateRunBtn);
    EXPECT_EQ(AllFieldTexts(), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, ProgramTitle());
    if (c.overflow) {
      EXPECT_TRUE(messages[0].text.startsWith(words::RussianKind(fault::FaultKind::Overflow)))
          << messages[0].text.toStdString();
      EXPECT_TRUE(messages[0].text.contains((Form1->*c.field)->objectName())) << messages[0].text.toStdString();
    } else {
      EXPECT_TRUE(messages[0].text.contains("2147483647")) << messages[0].text.toStdString();
    }
    messages.clear();
    Type(Form1->*c.field, "1");  // back to a sound date for the next case
  }
}

}  // namespace
