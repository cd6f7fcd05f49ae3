// iau's reasons in English: a form filled with the values of a reason, a
// form whose fields do not take them, and the location of a file's line.

#include "iau/IauError.h"
#include "iau/IauErrorText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using iau::EIauReason;

TEST(IauErrorText, AFormTakesTheValuesOfItsFieldsOrNone) {
  const struct {
    const char* form;
    std::vector<iau::TIauArgument> arguments;
    std::optional<std::string> text;
  } cases[] = {
      {"columns {}-{} ({}): blank", {8, 15, std::string("MJD")}, "columns 8-15 (MJD): blank"},
      {"MJD {:.5f} to {}", {57758.5, 57757}, "MJD 57758.50000 to 57757"},
      {"{:04d}-{:02d}:{:g}", {960, 3, 60.0}, "0960-03:60"},
      {"no fields", {}, "no fields"},
      // A translation with a field more than the reason has, or of another kind.
      {"{} {}", {1}, std::nullopt},
      {"{:g}", {std::string("text")}, std::nullopt},
      {"{:d}", {2.5}, std::nullopt},
      {"{", {}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(iau::FilledForm(c.form, c.arguments), c.text) << c.form;
}

TEST(IauErrorText, AFileErrorNamesTheFileAndTheLineBeforeTheReason) {
  const iau::TEopFileError line("finals.all", 7, {EIauReason::ValuesAfterEndOfData, {5}});
  EXPECT_EQ(iau::LocationText(line), "finals.all:7: ");
  EXPECT_EQ(iau::EnglishText(line),
            "finals.all:7: values after line 5, which has none: a day without data inside the series");
  EXPECT_EQ(line.what(), iau::EnglishText(line));
  const iau::TEopFileError whole("finals.all", 0, {EIauReason::NoRows, {}});
  EXPECT_EQ(iau::EnglishText(whole), "finals.all: no rows of Earth orientation data");
  const iau::TIauError date({EIauReason::UtcBefore1960, {1959}});
  EXPECT_EQ(iau::LocationText(date), "");
  EXPECT_EQ(iau::EnglishText(date), "UTC is defined from 1960 on; the date is in 1959");
  // A reason whose values do not fit its form still says which it is.
  EXPECT_EQ(iau::EnglishText(iau::TIauReason{EIauReason::UtcBefore1960, {}}),
            "UTC is defined from 1960 on; the date is in {}");
}

}  // namespace
