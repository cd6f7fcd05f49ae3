// Conversion names and the command line.

#include "rows/Conversion.h"
#include "batch/HelpText.h"
#include "batch/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using rows::EConversion;
using EAction = batch::TCommandLine::EAction;

TEST(ConversionNames, TransliteratedAndCyrillic) {
  const struct {
    const char* word;
    std::optional<EConversion> kind;
  } cases[] = {
      {"julian-date", EConversion::JulianDate},
      {"elements-to-state", EConversion::ElementsToState},
      {"state-to-elements", EConversion::StateToElements},
      {"ask-to-j2000", EConversion::AskToJ2000},
      {"j2000-to-ask", EConversion::J2000ToAsk},
      {"ask-to-gvsk", EConversion::AskToGvsk},
      {"gvsk-to-ask", EConversion::GvskToAsk},
      {"ask-to-gisk", EConversion::AskToGisk},
      {"gisk-to-ask", EConversion::GiskToAsk},
      {"ASK-to-J2000", EConversion::AskToJ2000},
      {"АСК-to-J2000", EConversion::AskToJ2000},
      {"аск-to-гвск", EConversion::AskToGvsk},
      {"ГВСК-to-АСК", EConversion::GvskToAsk},
      {"ask-to-ГИСК", EConversion::AskToGisk},
      {"ГИСК-to-ask", EConversion::GiskToAsk},
      {"ГВСК-to-ГИСК", std::nullopt},  // not a conversion of the window
      {"ask-to-ask", std::nullopt},
      {"ask2j2000", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(rows::ConversionNamed(c.word), c.kind) << c.word;
}

TEST(ConversionNames, EveryConversionHasItsWindowDigitsPerColumn) {
  for (const rows::TConversionInfo& c : rows::Conversions()) {
    EXPECT_EQ(c.results.size(), c.windowDecimals.size()) << c.name;
    EXPECT_LE(c.results.size(), rows::kMaxResults) << c.name;
    EXPECT_EQ(&rows::Info(c.kind), &c) << c.name;
  }
}

batch::TCommandLine Parse(std::vector<std::string_view> args, unsigned cores = 8) {
  return batch::ParseCommandLine(args, cores);
}

TEST(CommandLine, OptionsInBothSpellings) {
  const auto c = Parse({"ask-to-gisk", "--date=2024-03-01T06:00", "--since-freeze", "3600.5", "--output", "csv",
                        "--decimals=7", "-j", "4", "--header", "--keep-going=false", "a.txt", "-", "--", "--b"});
  ASSERT_EQ(c.action, EAction::Run) << c.error;
  const batch::TOptions& o = c.options;
  EXPECT_EQ(o.conversion, EConversion::AskToGisk);
  ASSERT_TRUE(o.date.has_value());
  EXPECT_EQ(o.date->hour, 6.0);
  EXPECT_EQ(o.dateText, "2024-03-01T06:00");
  EXPECT_EQ(o.sinceFreeze, 3600.5);
  EXPECT_EQ(o.output, rows::EOutputFormat::Csv);
  EXPECT_EQ(o.decimalsMode, rows::EDecimals::Fixed);
  EXPECT_EQ(o.decimals, 7);
  EXPECT_EQ(o.jobs, 4u);
  EXPECT_TRUE(o.header);
  EXPECT_FALSE(o.keepGoing);
  EXPECT_EQ(o.files, (std::vector<std::string>{"a.txt", "-", "--b"}));
}

TEST(CommandLine, DefaultsAreThoseOfAFreshWindow) {
  const auto c = Parse({"elements-to-state"});
  ASSERT_EQ(c.action, EAction::Run);
  EXPECT_EQ(c.options.earthRadiusKm, 0.0);
  EXPECT_TRUE(c.options.modes.axis);
  EXPECT_TRUE(c.options.modes.trueAnomaly);
  EXPECT_TRUE(c.options.modes.fromPerigee);
  EXPECT_EQ(c.options.jobs, 1u);
  EXPECT_TRUE(c.options.keepGoing);
  EXPECT_EQ(c.options.decimalsMode, rows::EDecimals::Shortest);
}

TEST(CommandLine, InputModesAndJobsPerCore) {
  const auto c = Parse({"elements-to-state", "--size", "heights", "--anomaly", "eccentric", "--from-node", "latitude",
                        "--earth-radius", "6371", "--jobs", "0"},
                       15);
  ASSERT_EQ(c.action, EAction::Run);
  EXPECT_FALSE(c.options.modes.axis);
  EXPECT_FALSE(c.options.modes.trueAnomaly);
  EXPECT_FALSE(c.options.modes.fromPerigee);
  EXPECT_EQ(c.options.earthRadiusKm, 6371.0);
  EXPECT_EQ(c.options.jobs, 15u);
  EXPECT_EQ(rows::InputColumnNames(c.options), (std::vector<std::string>{"Ha", "Hp", "i", "omega", "Eniu", "u"}));
}

// --jobs counts threads up to the cores: more convert no faster and each
// takes its own blocks in flight, so memory would grow with the count.
TEST(CommandLine, JobsStayWithinTheCores) {
  const struct {
    const char* jobs;
    unsigned cores;
    unsigned threads;
  } cases[] = {
      {"3", 4, 3}, {"4", 4, 4}, {"5", 4, 4}, {"1024", 4, 4}, {"0", 4, 4}, {"1024", 0, 1}, {"0", 0, 1}, {"1", 64, 1},
  };
  for (const auto& c : cases) {
    const auto parsed = Parse({"ask-to-j2000", "-j", c.jobs}, c.cores);
    ASSERT_EQ(parsed.action, EAction::Run) << parsed.error;
    EXPECT_EQ(parsed.options.jobs, c.threads) << "-j " << c.jobs << " on " << c.cores << " cores";
  }
}

TEST(CommandLine, RefusalsSayWhatWasWrong) {
  const struct {
    std::vector<std::string_view> args;
    const char* error;
  } cases[] = {
      {{}, "no conversion given"},
      {{"ask-to-moon"}, "unknown conversion 'ask-to-moon'"},
      {{"ask-to-j2000", "--frobnicate"}, "unknown option '--frobnicate'"},
      {{"state-to-elements", "--size", "heights"},
       "option --size: state-to-elements does not use it; it applies to elements-to-state"},
      {{"ask-to-j2000", "--anomaly=eccentric"},
       "option --anomaly: ask-to-j2000 does not use it; it applies to elements-to-state"},
      {{"gcrs-to-itrs", "--from-node", "latitude"},
       "option --from-node: gcrs-to-itrs does not use it; it applies to elements-to-state"},
      {{"ask-to-j2000", "--date"}, "option --date needs a value"},
      {{"ask-to-j2000", "--date", "2024-02-30"}, "option --date: day out of range for 2024-02: '2024-02-30'"},
      {{"ask-to-gisk", "--since-freeze", "1h"}, "option --since-freeze: not a number: '1h'"},
      {{"ask-to-gvsk", "--earth-radius=abc"}, "option --earth-radius: not a number: 'abc'"},
      {{"elements-to-state", "--size", "radii"}, "option --size: axis or heights, not 'radii'"},
      {{"elements-to-state", "--anomaly", "mean"}, "option --anomaly: true or eccentric, not 'mean'"},
      {{"elements-to-state", "--from-node", "node"}, "option --from-node: perigee or latitude, not 'node'"},
      {{"ask-to-j2000", "--output", "json"}, "option --output: text, csv or tsv, not 'json'"},
      {{"ask-to-j2000", "--decimals", "-1"}, "option --decimals: a count from 0 to 100, window or shortest, not '-1'"},
      {{"ask-to-j2000", "--decimals", "101"},
       "option --decimals: a count from 0 to 100, window or shortest, not '101'"},
      {{"ask-to-j2000", "--jobs", "two"}, "option --jobs: a count from 0 (one per core) to 1024, not 'two'"},
      {{"ask-to-j2000", "--max-errors", "0"}, "option --max-errors: a count of failed rows from 1, not '0'"},
      {{"ask-to-j2000", "--max-errors", "-3"}, "option --max-errors: a count of failed rows from 1, not '-3'"},
      {{"ask-to-j2000", "--max-errors=1e3"}, "option --max-errors: a count of failed rows from 1, not '1e3'"},
      {{"ask-to-j2000", "--keep-going=maybe"}, "option --keep-going takes true or false, not 'maybe'"},
      {{"state-to-elements", "--date", "2024-03-01"}, "option --date: state-to-elements takes no date"},
      {{"ask-to-gvsk", "--since-freeze", "0"}, "option --since-freeze: ask-to-gvsk takes no time since freezing"},
      {{"julian-date", "--date", "2024-03-01", "dates.txt"},
       "julian-date with --date converts that one date and reads no file"},
  };
  for (const auto& c : cases) {
    const auto got = Parse(c.args);
    EXPECT_EQ(got.action, EAction::Error) << c.error;
    EXPECT_EQ(got.error, c.error);
  }
}

TEST(CommandLine, HelpAndVersionWinWherever) {
  EXPECT_EQ(Parse({"ask-to-j2000", "--jobs", "3", "--help"}).action, EAction::Help);
  EXPECT_EQ(Parse({"-h"}).action, EAction::Help);
  EXPECT_EQ(Parse({"--version"}).action, EAction::Version);
}

TEST(CommandLine, JobsSpellings) {
  for (std::vector<std::string_view> args :
       {std::vector<std::string_view>{"gvsk-to-ask", "-j", "3"}, std::vector<std::string_view>{"gvsk-to-ask", "-j3"},
        std::vector<std::string_view>{"gvsk-to-ask", "--jobs=3"}}) {
    const auto c = Parse(args);
    ASSERT_EQ(c.action, EAction::Run) << c.error;
    EXPECT_EQ(c.options.jobs, 3u);
  }
}

// -o names the results file in each spelling; it is not --output, the
// format, and a file named like an option is a file.
TEST(CommandLine, OutputFileSpellings) {
  const struct {
    std::vector<std::string_view> args;
    const char* file;
  } cases[] = {
      {{"ask-to-j2000", "-o", "out.csv"}, "out.csv"},
      {{"ask-to-j2000", "-oout.csv"}, "out.csv"},
      {{"ask-to-j2000", "--output-file", "out.csv", "--output", "csv"}, "out.csv"},
      {{"ask-to-j2000", "--output-file=-x.txt"}, "-x.txt"},
      {{"ask-to-j2000", "-o", "first.txt", "-o", "last.txt"}, "last.txt"},
      {{"ask-to-j2000"}, ""},
  };
  for (const auto& c : cases) {
    const auto got = Parse(c.args);
    ASSERT_EQ(got.action, EAction::Run) << c.file << ": " << got.error;
    EXPECT_EQ(got.options.outputFile, c.file);
    EXPECT_TRUE(got.options.files.empty()) << c.file;
  }
  EXPECT_EQ(Parse({"ask-to-j2000", "-o"}).error, "option --output-file needs a value");
  EXPECT_EQ(Parse({"ask-to-j2000", "--output-file="}).error, "option --output-file needs a value");
}

TEST(CommandLine, ValuesThatLookLikeOptions) {
  // A negative number and an expanded year before Christ are values, not
  // options; the last of a repeated option wins; a bare flag is true.
  const auto c = Parse({"ask-to-gvsk", "--earth-radius", "-6371.5", "--date", "-0001-03-01", "--jobs", "2", "--jobs=5",
                        "--keep-going=false", "--keep-going", "--header=false"});
  ASSERT_EQ(c.action, EAction::Run) << c.error;
  EXPECT_EQ(c.options.earthRadiusKm, -6371.5);
  ASSERT_TRUE(c.options.date.has_value());
  EXPECT_EQ(c.options.date->year, -1.0);
  EXPECT_EQ(c.options.jobs, 5u);
  EXPECT_TRUE(c.options.keepGoing);
  EXPECT_FALSE(c.options.header);
  EXPECT_TRUE(c.options.files.empty());
}

TEST(CommandLine, FlagsTakeNoFollowingWord) {
  const auto c = Parse({"ask-to-j2000", "--header", "true", "--keep-going", "false"});
  ASSERT_EQ(c.action, EAction::Run) << c.error;
  EXPECT_TRUE(c.options.header);
  EXPECT_TRUE(c.options.keepGoing);
  EXPECT_EQ(c.options.files, (std::vector<std::string>{"true", "false"}));
}

TEST(CommandLine, UnknownWordsAfterTheConversion) {
  EXPECT_EQ(Parse({"ask-to-j2000", "a.txt", "-x"}).error, "unknown option '-x'");
  EXPECT_EQ(Parse({"ask-to-j2000", "--jobs"}).error, "option --jobs needs a value");
  EXPECT_EQ(Parse({"ask-to-j2000", "-j"}).error, "option --jobs needs a value");
  const auto dashes = Parse({"ГВСК-to-АСК", "--", "-x", "--jobs"});
  ASSERT_EQ(dashes.action, EAction::Run) << dashes.error;
  EXPECT_EQ(dashes.options.conversion, EConversion::GvskToAsk);
  EXPECT_EQ(dashes.options.files, (std::vector<std::string>{"-x", "--jobs"}));
}

TEST(CommandLine, HelpShowsAnExampleOfEveryConversion) {
  const std::string help = batch::HelpText();
  for (const rows::TConversionInfo& c : rows::Conversions())
    EXPECT_NE(help.find("  orbconv-batch " + std::string(c.name) + " "), std::string::npos) << c.name;
}

}  // namespace
