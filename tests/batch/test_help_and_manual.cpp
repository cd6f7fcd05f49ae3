// The conversion list is written once, in the conversion table: --help is
// made from it, and the man page, written by hand, is held to it here.

#include "rows/Conversion.h"
#include "batch/HelpText.h"
#include "tests/support/PoCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string ManPage() {
  std::ifstream in(ORBCONV_MAN_PAGE);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The lines of one section of the man page, ".SH NAME" to the next ".SH".
std::vector<std::string> Section(const std::string& page, const std::string& name) {
  std::vector<std::string> lines;
  std::istringstream in(page);
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(".SH ", 0) == 0)
      inside = line == ".SH " + name;
    else if (inside)
      lines.push_back(line);
  }
  return lines;
}

// The words a tagged paragraph (".TP" then its tag line) names in bold:
// ".B name" or ".BR first \", \" second".
std::vector<std::string> TaggedNames(const std::vector<std::string>& lines) {
  std::vector<std::string> names;
  for (std::size_t k = 0; k + 1 < lines.size(); ++k) {
    if (lines[k] != ".TP") continue;
    std::istringstream tag(lines[k + 1]);
    std::string macro, word;
    tag >> macro;
    while (tag >> word)
      if (word.front() != '"') names.push_back(word);  // the quoted separators and arguments
  }
  return names;
}

// roff's "\-" as the minus it stands for. Built anew rather than replaced in
// place, which GCC 12's optimiser misreads as an overlapping copy.
std::string Unescaped(std::string_view roff) {
  std::string plain;
  for (std::size_t k = 0; k < roff.size(); ++k) {
    if (roff[k] == '\\' && k + 1 < roff.size() && roff[k + 1] == '-') ++k;
    plain += roff[k];
  }
  return plain;
}

// A conversion's name and the start of its description share a line when
// the name fits its column; no help line ends in blanks.
TEST(ManualAndHelp, ShortNamesHaveTheirDescriptionBeside) {
  const std::string help = batch::HelpText();
  const std::string line =
      "\n  ask-to-j2000       " + std::string(rows::Info(rows::EConversion::AskToJ2000).description);
  EXPECT_NE(help.find(line), std::string::npos) << help;
  EXPECT_NE(help.find("\n  j2000-model-difference\n"), std::string::npos);
  EXPECT_EQ(help.find(" \n"), std::string::npos);
}

TEST(ManualAndHelp, NameEveryConversionOfTheTableInItsOrder) {
  std::vector<std::string> table;
  for (const rows::TConversionInfo& c : rows::Conversions()) table.emplace_back(c.name);

  EXPECT_EQ(TaggedNames(Section(ManPage(), "CONVERSIONS")), table);

  const std::string help = batch::HelpText();
  std::size_t at = 0;
  for (const rows::TConversionInfo& c : rows::Conversions()) {
    // The name, then its description on the same line or, for a long name,
    // on the next.
    const std::size_t sameLine = help.find("\n  " + std::string(c.name) + " ", at);
    at = sameLine != std::string::npos ? sameLine : help.find("\n  " + std::string(c.name) + "\n", at);
    ASSERT_NE(at, std::string::npos) << c.name;
    EXPECT_NE(help.find(std::string(c.description.substr(0, 20)), at), std::string::npos) << c.name;
  }
}

// The long option a line of --help describes: "  --name ..." or
// "  -x, --name ...", nothing for other lines.
std::string HelpOption(std::string_view line) {
  if (line.rfind("  ", 0) != 0) return {};
  line.remove_prefix(2);
  if (line.size() > 4 && line[0] == '-' && line[1] != '-' && line.substr(2, 2) == ", ") line.remove_prefix(4);
  if (line.rfind("--", 0) != 0) return {};
  const std::size_t end = line.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-", 2);
  return std::string(line.substr(0, end));
}

TEST(ManualAndHelp, NameTheSameOptions) {
  std::set<std::string> inHelp;
  std::istringstream help(batch::HelpText());
  for (std::string line; std::getline(help, line);)
    if (std::string option = HelpOption(line); option.size() > 2) inHelp.insert(option);

  std::set<std::string> inManual;
  for (const std::string& word : TaggedNames(Section(ManPage(), "OPTIONS"))) {
    const std::string option = Unescaped(word);
    if (option.rfind("--", 0) == 0) inManual.insert(option.substr(0, option.find_first_of("= ")));
  }
  EXPECT_FALSE(inHelp.empty());
  EXPECT_EQ(inManual, inHelp);
}

// --help is in the user's language: each conversion's description, which
// the conversion table holds in English, has its Russian in the catalogue.
TEST(ManualAndHelp, EveryConversionsDescriptionIsTranslated) {
  const std::map<std::string, std::string> russian =
      test_support::ReadPoCatalogue(std::filesystem::path(ORBCONV_SOURCE_DIR) / "batch/po/ru.po");
  ASSERT_FALSE(russian.empty()) << "the catalogue was not read";
  for (const rows::TConversionInfo& c : rows::Conversions()) {
    const auto entry = russian.find(std::string(c.description));
    ASSERT_NE(entry, russian.end()) << c.name << ": no translation in batch/po/ru.po";
    EXPECT_NE(entry->second, c.description) << c.name;
  }
}

TEST(ColumnLabels, CarryTheUnitWithSlashesAsUnderscores) {
  EXPECT_EQ(rows::ColumnLabel({"X", "km", "X", "км"}), "X_km");
  EXPECT_EQ(rows::ColumnLabel({"Vx", "m/s", "Vx", "м/с"}), "Vx_m_s");
  EXPECT_EQ(rows::ColumnLabel({"e", "", "e", ""}), "e");
}

}  // namespace
