// The numeric field: scale, decimals, reading without reformatting, and its
// properties as a form sets them.

#include "controls/FEdit.h"
#include "fault/FloatFault.h"

#include <QApplication>
#include <QMetaProperty>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(FEdit, StartsEmptyWithUnitScaleAndNoDecimals) {
  TFEdit field;
  EXPECT_EQ(field.text(), QString());
  EXPECT_EQ(field.textDeg(), 1.0);
  EXPECT_EQ(field.charText(), 0);
  EXPECT_EQ(field.geometry(), QRect(30, 60, 80, 12));
  EXPECT_EQ(field.GetOutText(), 0.0);
}

struct ShowCase {
  double value;
  double scale;
  int decimals;
  const char* text;
};

// A value v shows as v / TextDeg with CharText decimals.
const ShowCase kShowCases[] = {
    {0.5, 1.0, 3, "0.500"},
    {-0.25, 1.0, 2, "-0.25"},
    {7.0, 1.0, 0, "7"},
    {1000.0, 1000.0, 3, "1.000"},  // a scale of 1000 shows metres as kilometres
    {0.017453292519943, 0.017453292519943, 7, "1.0000000"},
    {123456.123, 1.0, 16, "123456.1230000000068685"},  // the double nearest 123456.123, as printf writes it
    {3.0, 1.0, 16, "3.0000000000000000"},              // CharText 16
};

TEST(FEdit, SetInTextShowsTheScaledValueWithItsDecimals) {
  for (const auto& c : kShowCases) {
    TFEdit field;
    field.setTextDeg(c.scale);
    field.setCharText(c.decimals);
    field.SetInText(c.value);
    EXPECT_EQ(field.text().toStdString(), c.text) << c.value;
  }
}

TEST(FEdit, ReadingScalesAndNeverChangesTheText) {
  TFEdit field;
  field.setTextDeg(1000.0);
  field.setText(QStringLiteral("  1,5 км"));
  EXPECT_EQ(field.GetOutText(), 1000.0);
  EXPECT_EQ(field.LastValueRead(), 1.0);
  EXPECT_EQ(field.text(), QStringLiteral("  1,5 км"));
}

TEST(FEdit, ValueComesBackRoundedToItsDecimals) {
  TFEdit field;
  field.setCharText(3);
  field.SetInText(2.0 / 3.0);
  EXPECT_EQ(field.text(), QStringLiteral("0.667"));
  EXPECT_EQ(field.GetOutText(), 0.667);
}

TEST(FEdit, TypedTextReadsByTheAtofGrammar) {
  TFEdit field;
  QTest::keyClicks(&field, QStringLiteral("-12.5e1abc"));
  EXPECT_EQ(field.GetOutText(), -125.0);
  field.clear();
  QTest::keyClicks(&field, QStringLiteral("0x10"));
  EXPECT_EQ(field.GetOutText(), 0.0);
}

TEST(FEdit, ZeroScaleRaisesTheMatchingFaultAndKeepsTheText) {
  TFEdit field;
  field.setObjectName(QStringLiteral("FEdit_A"));
  field.setText(QStringLiteral("keep"));
  field.setTextDeg(0.0);
  try {
    field.SetInText(5.0);
    FAIL() << "no fault";
  } catch (const fault::EFloatFault& fault) {
    EXPECT_EQ(fault.Kind(), fault::FaultKind::DivisionByZero);
    EXPECT_EQ(fault.Place(), fault::EFaultPlace::FieldScaleZero);
    EXPECT_EQ(fault.Subject().field, "FEdit_A");
  }
  try {
    field.SetInText(0.0);
    FAIL() << "no fault";
  } catch (const fault::EFloatFault& fault) {
    EXPECT_EQ(fault.Kind(), fault::FaultKind::InvalidOperation);
  }
  EXPECT_EQ(field.text(), QStringLiteral("keep"));
}

TEST(FEdit, PropertiesAppliedInFormOrderFormatWithTheDecimalsOfConstruction) {
  // A form sets Text, TextDeg, InOutText, CharText in that order, so a stored
  // InOutText is formatted with the CharText of construction (0).
  TFEdit field;
  field.setProperty("text", QStringLiteral("2000"));
  field.setProperty("TextDeg", 1.0);
  field.setProperty("InOutText", 2000.0);
  field.setProperty("CharText", 7);
  EXPECT_EQ(field.text(), QStringLiteral("2000"));
  EXPECT_EQ(field.property("InOutText").toDouble(), 2000.0);
  EXPECT_EQ(field.charText(), 7);
}

TEST(FEdit, OffersItselfToTheDesignerPalette) {
  const TPaletteEntry entry = Register();
  EXPECT_STREQ(entry.class_name, TFEdit::staticMetaObject.className());
  EXPECT_STREQ(entry.page, "My Component");
  EXPECT_STREQ(entry.include_file, "controls/FEdit.h");
}

}  // namespace

int main(int argc, char** argv) {
  // No display is needed: the field is drawn offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
