// The states of an orbit data message through the row conversions: each
// converted state is the row conversion's result for the same row, to the
// last digit (two rows conversions chained through the GCRS where the table
// has no direct one), and the epochs move between time systems exactly.

#include "batch/Options.h"
#include "rows/OdmConversion.h"
#include "tests/batch/RowCases.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using odm::EFrame;
using odm::ETimeScale;

// km and m/s, as the rows read them.
constexpr std::array<double, 6> kState = {-2345.678901234, 5678.9012345, 3456.78901,
                                          -5123.456789,    -2345.6789,   4567.89012};

// The row of the state as orbconv-batch reads it.
std::string RowOf(std::string_view date, const std::array<double, 6>& state) {
  std::string row(date);
  for (double x : state) row += " " + rows::StateValueText(x);
  return row + "\n";
}

// `orbconv-batch NAME --time-scale TS [Earth orientation]` of one row.
std::string RowConversion(rows::EConversion conversion, std::string_view scale, const std::string& row) {
  std::vector<std::string_view> args{rows::Info(conversion).name};
  if (rows::UsesEarthOrientation(conversion))
    for (std::string_view a : {"--time-scale", scale.data(), "--dut1", "-0.2", "--xp", "0.15", "--yp", "0.35"})
      args.push_back(a);
  const auto outcome = batch_test::ConvertLine(batch_test::OptionsFor(args), row, 1);
  EXPECT_TRUE(outcome.ok) << outcome.err;
  return outcome.out;
}

struct TCase {
  EFrame from, to;
  ETimeScale scale;
  std::string_view scaleName;
  std::size_t steps;
};

TEST(OdmConversion, StatesEqualTheRowConversionsDigitForDigit) {
  const TCase cases[] = {
      {EFrame::Itrs, EFrame::MeanJ2000, ETimeScale::Utc, "utc", 1},
      {EFrame::MeanJ2000, EFrame::Gcrs, ETimeScale::Tt, "tt", 1},
      {EFrame::Gcrs, EFrame::Itrs, ETimeScale::Tai, "tai", 1},
      {EFrame::Teme, EFrame::MeanJ2000, ETimeScale::Utc, "utc", 2},
      {EFrame::TrueOfDate, EFrame::MeanOfDate, ETimeScale::Gps, "gps", 2},
      {EFrame::Teme, EFrame::Itrs, ETimeScale::Ut1, "ut1", 1},
      {EFrame::MeanJ2000, EFrame::TrueOfDate, ETimeScale::Tt, "tt", 2},
  };
  const batch::TOptions eop =
      batch_test::OptionsFor({"gcrs-to-itrs", "--dut1", "-0.2", "--xp", "0.15", "--yp", "0.35"});
  const std::string date = "2021-07-04T06:30:15.125";
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::string(rows::RowFrameName(c.from)) + " -> " + std::string(rows::RowFrameName(c.to)));
    rows::TOdmStateConverter converter({c.from, c.scale}, c.to, eop.earthOrientation);
    ASSERT_EQ(converter.Path().size(), c.steps);
    std::array<double, 6> out{};
    ASSERT_FALSE(converter.Convert(*rows::EpochCalendar(date), kState, out));
    std::string expected = RowOf(date, kState);
    for (const rows::EConversion step : converter.Path()) expected = RowConversion(step, c.scaleName, expected);
    std::string got = date;
    for (double x : out) got += " " + rows::StateValueText(x);
    EXPECT_EQ(got + "\n", expected);
  }
}

TEST(OdmConversion, ThereAndBackGivesTheState) {
  const batch::TOptions eop = batch_test::OptionsFor({"gcrs-to-itrs", "--dut1", "-0.2"});
  const auto date = *rows::EpochCalendar("2021-185T06:30:15.125Z");
  rows::TOdmStateConverter there({EFrame::Itrs, ETimeScale::Utc}, EFrame::Teme, eop.earthOrientation);
  rows::TOdmStateConverter back({EFrame::Teme, ETimeScale::Utc}, EFrame::Itrs, eop.earthOrientation);
  std::array<double, 6> teme{}, itrs{};
  ASSERT_FALSE(there.Convert(date, kState, teme));
  ASSERT_FALSE(back.Convert(date, teme, itrs));
  for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(itrs[k], kState[k], 1e-9) << k;
}

TEST(OdmConversion, EpochsMoveBetweenTimeSystemsInTheirOwnForm) {
  const iau::TEarthOrientation eop = batch_test::OptionsFor({"gcrs-to-itrs", "--dut1", "-0.2"}).earthOrientation;
  struct TEpoch {
    std::string_view text;
    ETimeScale from, to;
    std::string_view expected;
  };
  const TEpoch cases[] = {
      {"2024-03-01T12:00:00", ETimeScale::Utc, ETimeScale::Tt, "2024-03-01T12:01:09.184"},
      {"2024-03-01T12:01:09.184", ETimeScale::Tt, ETimeScale::Utc, "2024-03-01T12:00:00.000"},
      {"2024-061T12:00:00.25Z", ETimeScale::Utc, ETimeScale::Tai, "2024-061T12:00:37.25Z"},
      {"2024-12-31T23:59:50", ETimeScale::Utc, ETimeScale::Gps, "2025-01-01T00:00:08"},
      {"2016-12-31T23:59:60.5", ETimeScale::Utc, ETimeScale::Tai, "2017-01-01T00:00:36.5"},
      {"2017-01-01T00:00:36.5", ETimeScale::Tai, ETimeScale::Utc, "2016-12-31T23:59:60.5"},
      {"2024-03-01T12:00:00", ETimeScale::Utc, ETimeScale::Ut1, "2024-03-01T11:59:59.800000"},
      {"2024-03-01T12:00:00.123", ETimeScale::Tt, ETimeScale::Tt, "2024-03-01T12:00:00.123"},
  };
  for (const TEpoch& c : cases) EXPECT_EQ(rows::EpochInScale(c.text, c.from, c.to, eop), c.expected) << c.text;
}

}  // namespace
