// The decimal texts of the messages: a point moved exactly, epochs as
// calendar dates, epochs of TAI, TT and GPS time taken to UTC by whole
// milliseconds and leap seconds.

#include "tablecore/OdmText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using table::EUtcRefusal;

TEST(OdmText, ScaledDecimalMovesThePointExactly) {
  struct TCase {
    const char* number;
    int power;
    const char* want;
  };
  const TCase cases[] = {
      {"7.546053290", 3, "7546.053290"},
      {"-0.873160", 3, "-873.160"},
      {".1", 3, "100"},
      {"12", 3, "12000"},
      {"-0.0000012", 3, "-0.0012"},
      {"7546.05329", -3, "7.54605329"},
      {"5", -3, "0.005"},
      {"-0", 3, "-0"},
      {"1.5E+01", 3, "1.5e4"},
      {"1e-05", -3, "1e-8"},
      {"+3.25", 3, "3250"},
      {"0.001", 3, "1"},
  };
  for (const TCase& c : cases) EXPECT_EQ(table::ScaledDecimal(c.number, c.power), std::string(c.want)) << c.number;
  for (const char* bad : {"", "-", ".", "1.2.3", "abc", "1e", "1e+"})
    EXPECT_EQ(table::ScaledDecimal(bad, 3), std::nullopt) << bad;
}

TEST(OdmText, PlainDecimalWorksTheExponentIn) {
  EXPECT_EQ(table::PlainDecimal("1e-05"), "0.00001");
  EXPECT_EQ(table::PlainDecimal("2.5e+1"), "25");
  EXPECT_EQ(table::PlainDecimal("59.999999"), "59.999999");
}

TEST(OdmText, EpochsAsCalendarDates) {
  const auto text = [](const char* epoch) {
    const auto f = table::ReadEpochFields(epoch);
    return f ? table::CalendarText(*f) : std::string("-");
  };
  EXPECT_EQ(text("2024-061T12:01:00.5"), "2024-03-01T12:01:00.5");  // 2024 is a leap year
  EXPECT_EQ(text("2023-365T23:59:59"), "2023-12-31T23:59:59");
  EXPECT_EQ(text("1998-12-18T14:28:15.1172Z"), "1998-12-18T14:28:15.1172");
  EXPECT_EQ(text("2016-12-31T23:59:60.5"), "2016-12-31T23:59:60.5");
  EXPECT_EQ(text("2023-366T00:00:00"), "-");
  EXPECT_EQ(text("2023-02-29T00:00:00"), "-");
  EXPECT_EQ(text("2016-12-31T23:58:60"), "-");
}

TEST(OdmText, EpochsOfOtherScalesAsUtc) {
  struct TCase {
    const char* epoch;
    odm::ETimeScale scale;
    const char* utc;
  };
  // TAI - UTC is 37 s from 2017 (36 s in the second half of 2016), TT - TAI
  // 32.184 s, TAI - GPS 19 s.
  const TCase cases[] = {
      {"2024-03-01T12:00:00", odm::ETimeScale::Tt, "2024-03-01T11:58:50.816"},
      {"2024-03-01T12:00:00.123456789", odm::ETimeScale::Tt, "2024-03-01T11:58:50.939456789"},
      {"2024-03-01T12:00:00.5", odm::ETimeScale::Tai, "2024-03-01T11:59:23.5"},
      {"2024-03-01T00:00:10", odm::ETimeScale::Gps, "2024-02-29T23:59:52"},
      {"2017-01-01T00:00:36.25", odm::ETimeScale::Tai, "2016-12-31T23:59:60.25"},  // inside the leap second
      {"2017-01-01T00:00:37", odm::ETimeScale::Tai, "2017-01-01T00:00:00"},
      {"2017-01-01T00:00:35.999", odm::ETimeScale::Tai, "2016-12-31T23:59:59.999"},
      {"2017-001T00:01:08.434", odm::ETimeScale::Tt, "2016-12-31T23:59:60.250"},
      {"2017-001T00:01:09.184", odm::ETimeScale::Tt, "2017-01-01T00:00:00.000"},
      {"1998-12-18T14:28:15.1172Z", odm::ETimeScale::Utc, "1998-12-18T14:28:15.1172"},
  };
  for (const TCase& c : cases) {
    const table::TUtcEpoch u = table::EpochAsUtc(c.epoch, c.scale);
    EXPECT_EQ(u.refusal, EUtcRefusal::None) << c.epoch;
    EXPECT_EQ(table::CalendarText(u.utc), c.utc) << c.epoch;
  }
  EXPECT_EQ(table::EpochAsUtc("2024-03-01T12:00:00", odm::ETimeScale::Ut1).refusal, EUtcRefusal::Ut1);
  EXPECT_EQ(table::EpochAsUtc("1971-12-31T12:00:00", odm::ETimeScale::Tai).refusal, EUtcRefusal::Before1972);
  EXPECT_EQ(table::EpochAsUtc("1972-01-01T00:00:05", odm::ETimeScale::Tai).refusal, EUtcRefusal::Before1972);
  EXPECT_EQ(table::EpochAsUtc("1971-12-31T12:00:00", odm::ETimeScale::Utc).refusal, EUtcRefusal::None);
}

TEST(OdmText, EpochOfTheDatePanel) {
  EXPECT_EQ(table::EpochOfDate(2000, 12, 19, 0, 0, 0), "2000-12-19T00:00:00");
  EXPECT_EQ(table::EpochOfDate(2024, 3, 1, 9, 5, 7.25), "2024-03-01T09:05:07.25");
  EXPECT_EQ(table::EpochOfDate(2024, 3, 1, 9, 5, 1e-05), "2024-03-01T09:05:00.00001");
  EXPECT_EQ(table::EpochOfDate(2016, 12, 31, 23, 59, 60.5), "2016-12-31T23:59:60.5");
  EXPECT_EQ(table::EpochOfDate(2024, 2, 30, 0, 0, 0), std::nullopt);
  EXPECT_EQ(table::EpochOfDate(2024, 3, 1.5, 0, 0, 0), std::nullopt);
  EXPECT_EQ(table::EpochOfDate(2024, 3, 1, 12, 0, 60), std::nullopt);
}

}  // namespace
