// The window's settings with their typed values read, and whether two
// settings give the same results: a table of changes, each to a setting the
// conversion reads or to one it does not.

#include "tablecore/TableSettingsText.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using rows::EConversion;
using table::TTableSettings;
using table::TTypedTexts;

TTableSettings Read(EConversion conversion, bool dateColumn, bool freezeColumn, const TTypedTexts& texts) {
  TTableSettings layout;
  layout.conversion = conversion;
  layout.dateColumn = dateColumn;
  layout.sinceFreezeColumn = freezeColumn;
  const auto read = table::ReadTypedSettings(layout, texts);
  EXPECT_TRUE(std::holds_alternative<TTableSettings>(read)) << std::get<std::string>(read);
  return std::holds_alternative<TTableSettings>(read) ? std::get<TTableSettings>(read) : layout;
}

TEST(TableSettingsText, SameResultsWhileNothingTheConversionReadsChanged) {
  const TTypedTexts base{"6378.137", "2024-03-01T12:00:00", "0"};
  struct TCase {
    const char* what;
    EConversion conversion;
    bool dateColumn;
    bool freezeColumn;
    TTypedTexts changed;
    bool same;
  };
  const TCase cases[] = {
      {"nothing", EConversion::AskToGvsk, true, true, base, true},
      {"the radius spelled otherwise", EConversion::AskToGvsk, true, true, {" 6378.1370 ", base.date, "0"}, true},
      {"the radius", EConversion::AskToGvsk, true, true, {"6371", base.date, "0"}, false},
      {"the radius, not read", EConversion::AskToJ2000, true, true, {"6371", base.date, "0"}, true},
      {"the date, with a date column",
       EConversion::AskToJ2000,
       true,
       true,
       {base.earthRadius, "2021-06-30", "0"},
       true},
      {"the date for every row", EConversion::AskToJ2000, false, true, {base.earthRadius, "2021-06-30", "0"}, false},
      {"the date in six cells, the same",
       EConversion::AskToJ2000,
       false,
       true,
       {base.earthRadius, "2024 3 1 12 0 0", "0"},
       true},
      {"T, with a T column", EConversion::AskToGisk, false, true, {base.earthRadius, base.date, "5"}, true},
      {"T for every row", EConversion::AskToGisk, false, false, {base.earthRadius, base.date, "5"}, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TTableSettings before = Read(c.conversion, c.dateColumn, c.freezeColumn, base);
    const TTableSettings after = Read(c.conversion, c.dateColumn, c.freezeColumn, c.changed);
    EXPECT_EQ(table::SameResults(before, after), c.same);
  }
}

TEST(TableSettingsText, OtherColumnsConversionOrModesAreOtherResults) {
  const TTypedTexts texts{"6378.137", "2024-03-01", "0"};
  const TTableSettings elements = Read(EConversion::ElementsToState, true, true, texts);
  TTableSettings heights = elements;
  heights.modes.axis = false;
  EXPECT_FALSE(table::SameResults(elements, heights));
  TTableSettings ask = Read(EConversion::AskToJ2000, true, true, texts);
  TTableSettings askHeights = ask;
  askHeights.modes.axis = false;  // read by elements-to-state only
  EXPECT_TRUE(table::SameResults(ask, askHeights));
  EXPECT_FALSE(table::SameResults(ask, Read(EConversion::J2000ToAsk, true, true, texts)));
  EXPECT_FALSE(table::SameResults(ask, Read(EConversion::AskToJ2000, false, true, texts)));
}

TEST(TableSettingsText, AFieldThatCannotBeReadIsNamed) {
  TTableSettings layout;
  layout.conversion = EConversion::AskToGisk;
  layout.dateColumn = false;
  layout.sinceFreezeColumn = false;
  struct TCase {
    TTypedTexts texts;
    const char* message;
  };
  const TCase cases[] = {
      {{"x", "2024-03-01", "0"}, nullptr},  // the radius is not read here
      {{"6378", "2024-02-30", "0"}, "Дата и время: дата: день вне пределов месяца 2024-02: «2024-02-30»"},
      {{"6378", "2024-03-01", "abc"}, "время прошедшее с момента заморозки ГИСК, [с]: не число: «abc»"},
  };
  for (const TCase& c : cases) {
    const auto read = table::ReadTypedSettings(layout, c.texts);
    if (c.message)
      EXPECT_EQ(std::get<std::string>(read), c.message);
    else
      EXPECT_TRUE(std::holds_alternative<TTableSettings>(read));
  }
  layout.conversion = EConversion::AskToGvsk;
  EXPECT_EQ(std::get<std::string>(table::ReadTypedSettings(layout, {"x", "", ""})),
            "радиус Земли, [км]: не число: «x»");
}

}  // namespace
