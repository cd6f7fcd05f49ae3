// One row in, one result row or one message out.

#include "batch/Options.h"
#include "batch/RowProcessor.h"
#include "conversions/Conversions.h"
#include "fault/DomainError.h"
#include "text/FieldNumber.h"
#include "text/NumberFormat.h"
#include "tests/batch/RowCases.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

namespace {

using batch_test::OptionsFor;
using batch_test::TLineOutcome;

// Every line here is line 7 of "in.txt".
TLineOutcome Convert(const batch::TOptions& options, std::string_view line) {
  return batch_test::ConvertLine(options, line, 7);
}

struct MessageCase {
  std::vector<std::string_view> args;
  const char* line;
  const char* message;  // the whole line on standard error
};

// The messages as the user reads them: file, line, column, reason.
const MessageCase kMessages[] = {
    {{"ask-to-j2000"},
     "2024-03-01 7000 0 0 0 7546",
     "in.txt:7:27: too few values: expected 7 (date X Y Z Vx Vy Vz), found 6\n"},
    {{"ask-to-j2000"},
     "2024-03-01 7000 0 0 0 7546 0 1",
     "in.txt:7:30: too many values: expected 7 (date X Y Z Vx Vy Vz), found 8\n"},
    {{"ask-to-j2000", "--date", "2024-03-01"},
     "2024-03-01 7000 0 0 0 7546 0",
     "in.txt:7:28: too many values: expected 6 (X Y Z Vx Vy Vz), found 7\n"},
    {{"ask-to-j2000"}, "2024-03-01,7000,,0,0,7546,0", "in.txt:7:17: empty value\n"},
    {{"ask-to-j2000"}, "2024-03-01 7000 0 0 zero 7546 0", "in.txt:7:21: Vx: not a number: \"zero\"\n"},
    {{"ask-to-j2000"}, "2024-03-01 7000 12km 0 0 7546 0", "in.txt:7:17: Y: not a number: \"12km\"\n"},
    {{"ask-to-j2000"}, "2024-03-01 7000 0 1e999 0 7546 0", "in.txt:7:19: Z: beyond the range of a double: \"1e999\"\n"},
    {{"ask-to-j2000"}, "2024-03-01 7000 0 \x01\xff 0 7546 0", "in.txt:7:19: Z: not a number: \"\\x01\\xFF\"\n"},
    {{"ask-to-j2000"}, "2024-03-01 7000 0 0 0 7546 \xd0\xb0", "in.txt:7:28: Vz: not a number: \"а\"\n"},
    {{"ask-to-j2000"},
     "2024-3-01 7000 0 0 0 7546 0",
     "in.txt:7:6: bad date: expected an ISO 8601 date-time YYYY-MM-DD[Thh:mm[:ss[.fff]]][Z]: \"2024-3-01\"\n"},
    {{"ask-to-gisk"}, "2024-03-01 T 7000 0 0 0 7546 0", "in.txt:7:12: T: not a number: \"T\"\n"},
    {{"ask-to-gvsk"},
     "2024-03-01 0 0 0 0 0 0",
     "in.txt:7:12: conversion failed: floating-point invalid operation: the latitude is not defined: "
     "the gvsk position vector has zero length (zG divided by ρ = 0)\n"},
    {{"ask-to-j2000"},
     "2024-03-01 1.8e305 0 0 0 0 0",
     "in.txt:7:12: conversion failed: floating-point overflow: coordinate in metres is beyond the range of a double\n"},
    {{"elements-to-state"},
     "7000 1 0 0 0 0",
     "in.txt:7:1: conversion failed: floating-point invalid operation: the eccentricity is 1: the apogee radius is not "
     "defined\n"},
    {{"elements-to-state"}, "7000 1.5 0 0 10 0", "in.txt:7:1: conversion failed: sqrt: DOMAIN error\n"},
    // Elements of no orbit, which the numeric code would turn into a state
    // that looks plausible.
    {{"elements-to-state"},
     "7000 -0.1 51.6 30 10 45",
     "in.txt:7:1: conversion failed: the eccentricity is negative: -0.1\n"},
    {{"elements-to-state", "--size", "heights", "--earth-radius", "6371"},
     "300 500 51.6 30 10 45",
     "in.txt:7:1: conversion failed: the apogee height 300 km is below the perigee height 500 km\n"},
    {{"state-to-elements"},
     "0 0 0 0 0 0",
     "in.txt:7:1: conversion failed: division by zero: the distance from the Earth's centre is zero\n"},
    {{"state-to-elements"},
     "7000 0 0 0 12000 0",  // hyperbolic
     "in.txt:7:1: conversion failed: floating-point invalid operation: the eccentric anomaly is not defined: the "
     "orbit is not elliptic (e > 1)\n"},
    {{"julian-date"}, "2024-03-01 5", "in.txt:7:12: too many values: expected 1 (date), found 2\n"},
};

TEST(RowMessages, NameTheLineTheColumnAndTheReason) {
  for (const MessageCase& c : kMessages) {
    const TLineOutcome r = Convert(OptionsFor(c.args), c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_EQ(r.out, "") << c.line;
    EXPECT_EQ(r.err, c.message) << c.line;
  }
}

TEST(RowMessages, LinesWithoutValuesAreNoRows) {
  const batch::TOptions o = OptionsFor({"ask-to-j2000"});
  for (const char* line : {"", "   ", "\r", "# 2024-03-01 1 2 3 4 5 6", "  \t# comment\r"}) {
    const TLineOutcome r = Convert(o, line);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
  }
}

std::string Shortest(double x) {
  char b[32];
  return std::string(b, std::to_chars(b, b + 32, x).ptr);
}

TEST(RowOutput, DateAndTimeSinceFreezingCopiedThenTheResults) {
  const batch::TOptions o = OptionsFor({"ask-to-gisk", "--output", "csv"});
  const TLineOutcome r = Convert(o, "2024-03-01T06:00:00Z, 3600.0, 7000, 0, 0, 0, 7546, 0\r");
  ASSERT_TRUE(r.ok) << r.err;
  const matem::TCalendarTime date{2024, 3, 1, 6, 0, 0};
  const conversions::TScreenState s =
      conversions::AbsoluteToFrozen(conversions::SiderealAngleOfDate(date), 3600.0, {7000, 0, 0, 0, 7546, 0});
  std::string want = "2024-03-01T06:00:00Z,3600.0";
  for (double x : conversions::ValuesOf(s)) {
    want += ',';
    want += Shortest(x);
  }
  EXPECT_EQ(r.out, want + "\n");
}

TEST(RowOutput, DecimalsShortestFixedAndWindow) {
  const char* line = "2024-03-01T12:00:00.5 7000.5 -100.25 3000 1.5 7546.125 -2";
  const matem::TCalendarTime date{2024, 3, 1, 12, 0, 0.5};
  const conversions::TGreenwichOnScreen greenwich =
      conversions::AbsoluteToGreenwich(conversions::SiderealAngleOfDate(date),
                                       {7000.5, -100.25, 3000, 1.5, 7546.125, -2}, 6371);
  const conversions::TScreenState& gs = greenwich.state;
  const std::array<double, 9> g{gs.X,
                                gs.Y,
                                gs.Z,
                                gs.Vx,
                                gs.Vy,
                                gs.Vz,
                                greenwich.place.latitude,
                                greenwich.place.longitude,
                                greenwich.place.height};
  const struct {
    std::vector<std::string_view> args;
    char separator;
    std::vector<int> decimals;  // -1: shortest
  } cases[] = {
      {{"ask-to-gvsk", "--earth-radius", "6371"}, ' ', std::vector<int>(9, -1)},
      {{"ask-to-gvsk", "--earth-radius", "6371", "--decimals", "3", "--output", "tsv"}, '\t', std::vector<int>(9, 3)},
      {{"ask-to-gvsk", "--earth-radius", "6371", "--decimals", "window"}, ' ', {15, 15, 15, 15, 15, 15, 4, 4, 4}},
  };
  for (const auto& c : cases) {
    const TLineOutcome r = Convert(OptionsFor(c.args), line);
    ASSERT_TRUE(r.ok) << r.err;
    std::string want = "2024-03-01T12:00:00.5";
    for (std::size_t k = 0; k < g.size(); ++k) {
      want += c.separator;
      want += c.decimals[k] < 0 ? Shortest(g[k]) : text::FormatFixed(g[k], c.decimals[k]);
    }
    EXPECT_EQ(r.out, want + "\n");
  }
}

TEST(RowOutput, ShortestFormReadsBackToTheSameDouble) {
  const batch::TOptions o = OptionsFor({"ask-to-j2000", "--date", "1987-06-05"});
  const TLineOutcome r = Convert(o, "6678.137 -1234.5678901234 0.000001 -7.5 7546.049 1e-7");
  ASSERT_TRUE(r.ok) << r.err;
  const std::array<double, 6> want =
      conversions::ValuesOf(conversions::AbsoluteToJ2000(conversions::PrecessionNutationOfDay({1987, 6, 5, 0, 0, 0}),
                                                         {6678.137, -1234.5678901234, 0.000001, -7.5, 7546.049, 1e-7}));
  const std::string written = r.out.substr(0, r.out.size() - 1);
  const rows::TRowTokens back = rows::SplitRow(written);
  ASSERT_EQ(back.count, 6u);
  for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(text::ReadFieldNumber(back.tokens[k].text), want[k]) << k;
}

TEST(RowOutput, JulianDateOfTheDateAlone) {
  // Hand derivation: 1 January 2000 is half a day before J2000.0.
  const TLineOutcome r = Convert(OptionsFor({"julian-date", "--decimals", "window"}), "2000-01-01T18:30:00");
  ASSERT_TRUE(r.ok) << r.err;
  EXPECT_EQ(r.out, "2000-01-01T18:30:00 2451544.500 " + text::FormatFixed(-0.5 / 36525.0, 15) + "\n");
}

// --failed-rows=blank: a failed row leaves its date and T columns as read
// and one empty value per result column, in text output "nan" in each, so
// that the columns stay aligned where runs of blanks are one separator;
// skip leaves nothing.
TEST(FailedRows, BlankKeepsTheRowsPlace) {
  const struct {
    std::vector<std::string_view> args;
    const char* line;
    const char* out;
  } cases[] = {
      {{"ask-to-j2000", "--failed-rows=blank", "--output", "csv"}, "2024-03-01 0 0 0 0 0 x", "2024-03-01,,,,,,\n"},
      {{"ask-to-j2000", "--failed-rows", "blank"},
       "2024-02-30 7000 0 0 0 7546 0",
       "2024-02-30 nan nan nan nan nan nan\n"},
      {{"state-to-elements", "--failed-rows=blank"}, "0 0 0 0 0 0", "nan nan nan nan nan nan nan nan nan nan\n"},
      {{"gisk-to-ask", "--failed-rows=blank"}, "2024-03-01", "2024-03-01 nan nan nan nan nan nan nan\n"},
      {{"gisk-to-ask", "--failed-rows=blank", "--output=tsv"},
       "2024-03-01 60 0 0 0 0 0 x",
       "2024-03-01\t60\t\t\t\t\t\t\n"},
      {{"gisk-to-ask", "--failed-rows=blank", "--output=csv"}, "2024-03-01", "2024-03-01,,,,,,,\n"},
      {{"state-to-elements", "--failed-rows=blank", "--output=csv"}, "0 0 0 0 0 0", ",,,,,,,,,\n"},
      {{"ask-to-j2000", "--failed-rows=skip"}, "2024-03-01 0 0 0 0 0 x", ""},
  };
  for (const auto& c : cases) {
    const TLineOutcome r = Convert(OptionsFor(c.args), c.line);
    EXPECT_FALSE(r.ok) << c.line;
    EXPECT_NE(r.err, "") << c.line;
    EXPECT_EQ(r.out, c.out) << c.line;
  }
}

}  // namespace
