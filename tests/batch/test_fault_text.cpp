// The numeric faults in the batch converter's language: every code has its
// English form, which is a message of the Russian catalogue, and a fault's
// text is composed from the forms of its codes.

#include "batch/FaultText.h"
#include "fault/FaultText.h"
#include "fault/FloatFault.h"
#include "tests/support/PoCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fault::EFaultConsequence;
using fault::EFaultDetail;
using fault::EFaultPlace;
using fault::FaultKind;

std::size_t FieldCount(std::string_view form) {
  std::size_t count = 0;
  for (std::size_t at = form.find("{}"); at != std::string_view::npos; at = form.find("{}", at + 2)) ++count;
  return count;
}

// The English form of every code, None left out.
std::vector<std::string> EveryEnglishForm() {
  std::vector<std::string> forms;
  for (const FaultKind kind : fault::kEveryFaultKind) forms.emplace_back(fault::EnglishKind(kind));
  for (const EFaultPlace place : fault::kEveryFaultPlace) forms.emplace_back(fault::EnglishForm(place));
  for (const EFaultDetail detail : fault::kEveryFaultDetail) forms.emplace_back(fault::EnglishForm(detail));
  for (const EFaultConsequence consequence : fault::kEveryFaultConsequence)
    forms.emplace_back(fault::EnglishForm(consequence));
  return forms;
}

TEST(FaultText, EveryCodeHasAnEnglishFormTranslatedInTheRussianCatalogue) {
  const std::map<std::string, std::string> russian =
      test_support::ReadPoCatalogue(std::filesystem::path(ORBCONV_SOURCE_DIR) / "batch/po/ru.po");
  ASSERT_FALSE(russian.empty()) << "the catalogue was not read";
  for (const std::string& english : EveryEnglishForm()) {
    SCOPED_TRACE(english);
    ASSERT_FALSE(english.empty());
    const auto entry = russian.find(english);
    ASSERT_NE(entry, russian.end()) << "no translation in batch/po/ru.po";
    EXPECT_NE(entry->second, english);
    // The translation takes the same fields the composition fills.
    EXPECT_EQ(FieldCount(entry->second), FieldCount(english)) << entry->second;
  }
}

// Cyrillic letters (U+0400 to U+04FF) take lead bytes 0xD0 to 0xD3 in UTF-8.
bool HoldsCyrillic(std::string_view text) {
  for (const char c : text)
    if (const auto byte = static_cast<unsigned char>(c); byte >= 0xD0 && byte <= 0xD3) return true;
  return false;
}

// English messages name the frames as the conversions' names do (ask, gvsk,
// gisk): a reader of English may have no Cyrillic keyboard or font.
TEST(FaultText, EnglishFormsHoldNoCyrillic) {
  for (const std::string& english : EveryEnglishForm()) EXPECT_FALSE(HoldsCyrillic(english)) << english;
}

TEST(FaultText, KindThenPlaceWithItsSubjectDetailAndConsequence) {
  const struct {
    fault::EFloatFault fault;
    const char* text;
  } cases[] = {
      {{FaultKind::DivisionByZero, EFaultPlace::ZeroDistanceFromCentre},
       "division by zero: the distance from the Earth's centre is zero"},
      {{FaultKind::InvalidOperation, EFaultPlace::CollinearPositionVelocity},
       "floating-point invalid operation: the position and velocity vectors are collinear (r × v = 0)"},
      {{FaultKind::Overflow, EFaultPlace::Coordinate, EFaultDetail::InMetresOutOfRange},
       "floating-point overflow: coordinate in metres is beyond the range of a double"},
      {{FaultKind::Overflow, EFaultPlace::AbsoluteToJ2000, EFaultDetail::ResultOutOfRange},
       "floating-point overflow: ask to J2000: the result is beyond the range of a double"},
      {{FaultKind::InvalidOperation, EFaultPlace::FrozenToAbsolute, EFaultDetail::InputNotFinite},
       "floating-point invalid operation: gisk to ask: the input is not finite numbers"},
      {{FaultKind::Overflow, EFaultPlace::FieldValue, {"FEdit_X", ""}, EFaultDetail::InMetresOutOfRange},
       "floating-point overflow: the value of field FEdit_X in metres is beyond the range of a double"},
      {{FaultKind::DivisionByZero, EFaultPlace::FieldScaleZero, {"FEdit_A", ""}},
       "division by zero: the scale of field FEdit_A is zero"},
      {{FaultKind::InvalidOperation, EFaultPlace::AutosaveValueNotInteger, {"FEdit_Year", "1e+20"}},
       "floating-point invalid operation: field FEdit_Year: the value 1e+20 does not convert to a 32-bit integer"},
      {fault::EFloatFault(FaultKind::Overflow, EFaultPlace::AutosaveValueOutOfRange, {"FEdit_JD", "inf"})
           .WithConsequence(EFaultConsequence::AutosaveNotWritten),
       "floating-point overflow: field FEdit_JD: the value inf is beyond the range of a double. The autosave file is "
       "not written, the exit is cancelled"},
      {fault::EFloatFault(FaultKind::Overflow, EFaultPlace::FieldValueOutOfRange, {"FEdit_Vy2", ""})
           .WithConsequence(EFaultConsequence::ReportNotWritten),
       "floating-point overflow: the value of field FEdit_Vy2 is beyond the range of a double. The report is not "
       "written"},
  };
  for (const auto& c : cases) {
    // The tests run without a catalogue: the run's language is English.
    EXPECT_EQ(batch::FaultText(c.fault), c.text);
    EXPECT_EQ(fault::EnglishText(c.fault), c.text);
    EXPECT_EQ(c.fault.what(), std::string(c.text));
  }
}

// A subject is put in as it is: a "{}" in a field's name is not filled again.
TEST(FaultText, SubjectIsNotReadAsAForm) {
  const fault::EFloatFault fault(FaultKind::Overflow, EFaultPlace::FieldValue, {"{}", "{}"},
                                 EFaultDetail::InMetresOutOfRange);
  EXPECT_EQ(batch::FaultText(fault),
            "floating-point overflow: the value of field {} in metres is beyond the range of a double");
}

}  // namespace
