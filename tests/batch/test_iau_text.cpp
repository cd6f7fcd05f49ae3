// iau's errors as the batch converter words them: every reason's code has
// its own English form and a Russian translation in batch/po/ru.po that
// takes the same values, and real errors come out from their codes in
// English exactly as iau/ words them, and in Russian from the catalogue.

#include "batch/IauText.h"
#include "batch/RowWords.h"
#include "rows/CheckedConversion.h"
#include "rows/IauConverter.h"
#include "rows/RowFaultText.h"
#include "iau/EarthOrientation.h"
#include "iau/IauError.h"
#include "iau/IauErrorText.h"
#include "tests/batch/IauErrorCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace {

using iau::EIauReason;

// The text of a quoted PO string, its escapes undone.
std::string Unquoted(const std::string& quoted) {
  std::string text;
  for (std::size_t k = quoted.find('"') + 1; k < quoted.size() && quoted[k] != '"'; ++k) {
    if (quoted[k] != '\\') {
      text += quoted[k];
      continue;
    }
    const char escaped = quoted[++k];
    text += escaped == 'n' ? '\n' : escaped == 't' ? '\t' : escaped;
  }
  return text;
}

// msgid -> msgstr of batch/po/ru.po; a string continued on the next lines
// ("...") is joined.
std::map<std::string, std::string> RussianCatalogue() {
  std::ifstream in(std::filesystem::path(ORBCONV_SOURCE_DIR) / "batch" / "po" / "ru.po");
  std::map<std::string, std::string> catalogue;
  std::string id, str, line;
  std::string* current = nullptr;
  const auto flush = [&] {
    if (!id.empty()) catalogue[id] = str;
    id.clear();
    str.clear();
    current = nullptr;
  };
  while (std::getline(in, line)) {
    if (line.rfind("msgid ", 0) == 0) {
      flush();
      id = Unquoted(line);
      current = &id;
    } else if (line.rfind("msgstr ", 0) == 0) {
      str = Unquoted(line);
      current = &str;
    } else if (line.rfind('"', 0) == 0 && current) {
      *current += Unquoted(line);
    }
  }
  flush();
  return catalogue;
}

struct TRaised {
  iau::TIauReason reason;
  std::string what, english, batchText, location;
};

std::optional<TRaised> Raised(const iau_cases::TErrorCase& c) {
  try {
    c.raise();
  } catch (const iau::TIauError& e) {
    return TRaised{e.Reason(), e.what(), iau::EnglishText(e), batch::IauErrorText(e), iau::LocationText(e)};
  }
  return std::nullopt;
}

// Errors iau/ raises only where ERFA refuses a date its own checks let
// through: made here, with the values they carry.
const iau::TIauError kUnreachable[] = {
    iau::TIauError({EIauReason::NoTaiMinusUtc, {}}),
    iau::TIauError({EIauReason::ErfaCannotTakeUtc, {}}),
};

TEST(IauText, EveryCodeHasAnEnglishFormOfItsOwnAndItsRussianTranslation) {
  const std::map<std::string, std::string> russian = RussianCatalogue();
  ASSERT_FALSE(russian.empty());
  // A real error of each code, whose values the forms must take.
  std::map<EIauReason, iau::TIauReason> examples;
  for (const auto& c : iau_cases::RealErrors())
    if (const std::optional<TRaised> r = Raised(c)) examples.emplace(r->reason.code, r->reason);
  for (const iau::TIauError& e : kUnreachable) examples.emplace(e.Reason().code, e.Reason());

  std::set<std::string> forms;
  for (int k = 0; k < iau::kIauReasonCount; ++k) {
    const auto code = static_cast<EIauReason>(k);
    SCOPED_TRACE("code " + std::to_string(k));
    const std::string form = iau::EnglishForm(code);
    EXPECT_FALSE(form.empty());
    EXPECT_TRUE(forms.insert(form).second) << "a second code with the form " << form;
    const auto translation = russian.find(form);
    ASSERT_NE(translation, russian.end()) << "no msgid " << form;
    EXPECT_FALSE(translation->second.empty()) << form;
    EXPECT_NE(translation->second, form);
    const auto example = examples.find(code);
    ASSERT_NE(example, examples.end()) << "no error of the code among the cases";
    EXPECT_TRUE(iau::FilledForm(form.c_str(), example->second.arguments)) << form;
    EXPECT_TRUE(iau::FilledForm(translation->second.c_str(), example->second.arguments)) << translation->second;
  }
}

TEST(IauText, RealErrorsInEnglishFromTheirCodesAsIauWordsThem) {
  for (const auto& c : iau_cases::RealErrors()) {
    SCOPED_TRACE(c.what);
    const std::optional<TRaised> r = Raised(c);
    ASSERT_TRUE(r) << "no error";
    EXPECT_EQ(r->reason.code, c.code);
    EXPECT_EQ(r->english, c.english);
    EXPECT_EQ(r->what, c.english);
    // The run's messages without a catalogue: the English forms.
    EXPECT_EQ(r->batchText, c.english);
  }
  for (const iau::TIauError& e : kUnreachable) EXPECT_EQ(batch::IauErrorText(e), e.what());
  EXPECT_EQ(batch::IauErrorText(kUnreachable[0]), "ERFA has no TAI - UTC for the date");
  EXPECT_EQ(batch::IauErrorText(kUnreachable[1]), "ERFA cannot take the UTC date");
}

// The Russian message as the batch converter composes it: the location,
// then the translated form filled with the error's values.
TEST(IauText, RealErrorsInRussianFromTheCatalogue) {
  const std::map<std::string, std::string> russian = RussianCatalogue();
  const std::map<std::string, std::string> expected = {
      {"a letter in PM-y", "eop.txt:2: колонки 38-46 (Bulletin A PM-y): не число: \"0.26x605\""},
      {"month 13", "eop.txt:2: не календарная дата: 2017-13-2"},
      {"an MJD within a day", "eop.txt:2: MJD 57755.5 не соответствует дате 2017-1-2 (57755)"},
      {"a value missing", "eop.txt:7: найдено значений: 15; в строке C04 их 16 (EOP 14 C04) или 21 (EOP 20 C04)"},
      {"no such file", "/nonexistent-orbconv/eop.txt: не удаётся открыть файл"},
      {"days with a gap",
       "eop.txt: дни параметров ориентации Земли должны идти один за другим; MJD 57762 следует за 57756"},
      {"the day after the file",
       "eop.txt: нет параметров ориентации Земли на MJD 57758.50000 (UTC); файл охватывает даты с 2017-01-01 по "
       "2017-01-04 (MJD с 57754 по 57757)"},
      {"UT1 - UTC of 5 s",
       "eop.txt:6: значение 7 (UT1-UTC): \"5.5901980\" больше по модулю, чем 1, крайнее значение рядов IERS с "
       "запасом"},
      {"a file without end",
       "eop.txt:524289: чтение остановлено на 32 МиБ: файл IERS суточных значений занимает несколько МБ"},
      {"the last day of 1959", "шкала UTC определена с 1960 года; дата относится к 1959"},
      {"a date past the calendar", "дата вне диапазона календаря (юлианская дата 36524990000.500000)"},
      {"second 60.5 without a leap second", "недопустимые дата и время UTC: 2023-02-03 23:59:60.5"},
      {"a velocity that is not a number", "у вектора состояния есть компонента, не являющаяся конечным числом"},
  };
  std::size_t checked = 0;
  for (const auto& c : iau_cases::RealErrors()) {
    const auto want = expected.find(c.what);
    if (want == expected.end()) continue;
    SCOPED_TRACE(c.what);
    const std::optional<TRaised> r = Raised(c);
    ASSERT_TRUE(r);
    const std::string& form = russian.at(iau::EnglishForm(r->reason.code));
    EXPECT_EQ(r->location + iau::FilledForm(form.c_str(), r->reason.arguments).value_or("(does not fit)"),
              want->second);
    ++checked;
  }
  EXPECT_EQ(checked, expected.size());  // every expected text named a case
}

// A row iau/ refuses for a reason of its own carries the code and values
// to the front end, which words them: here a velocity that is not a number.
TEST(IauText, ARowIauRefusesIsWordedFromTheCode) {
  rows::TIauConverter converter(rows::EConversion::GcrsToItrs, iau::TEarthOrientation::Zero());
  rows::TRowInput input;
  input.date = {2024, 3, 1, 6, 0, 0.0};
  input.values = {7000.0, 0.0, 0.0, 0.0, 7.5, std::nan("")};
  rows::TRowResult result{};
  std::size_t count = 0;
  const std::optional<rows::TConversionFailure> failure = rows::ConvertChecked(converter, input, result, count);
  ASSERT_TRUE(failure);
  ASSERT_EQ(failure->kind, rows::TConversionFailure::EKind::Refused);
  EXPECT_EQ(failure->refusal.reason, rows::ERowRefusal::IauReason);
  EXPECT_EQ(failure->refusal.iauReason.code, EIauReason::StateNotFinite);
  const std::string english = "conversion failed: the state vector has a component that is not a finite number";
  EXPECT_EQ(rows::ConversionFailureText(*failure, rows::EConversion::GcrsToItrs, rows::EnglishWording()), english);
  EXPECT_EQ(rows::ConversionFailureText(*failure, rows::EConversion::GcrsToItrs, batch::RunWording()), english);
  EXPECT_EQ(rows::IauRefusalText(failure->refusal, rows::EnglishWording()), english.substr(english.find("the ")));
}

}  // namespace
