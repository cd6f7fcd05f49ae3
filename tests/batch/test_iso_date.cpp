// ISO 8601 dates and times into the date panel's six values.

#include "rows/IsoDate.h"
#include "rows/RowFaultText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

namespace {

struct GoodDate {
  const char* text;
  double year, month, day, hour, minute, second;
};

// Expected fields read off the text by hand.
const GoodDate kGood[] = {
    {"2024-03-01", 2024, 3, 1, 0, 0, 0},
    {"2024-03-01T12:00:00.25", 2024, 3, 1, 12, 0, 0.25},
    {"2024-03-01t23:59", 2024, 3, 1, 23, 59, 0},
    {"2024-03-01T23:59:60.5", 2024, 3, 1, 23, 59, 60.5},  // a leap second
    {"2024-03-01T00:00:00Z", 2024, 3, 1, 0, 0, 0},
    {"2024-03-01Z", 2024, 3, 1, 0, 0, 0},
    {"2024-03-01z", 2024, 3, 1, 0, 0, 0},  // lower case, as "t" is (RFC 3339)
    {"2024-03-01T12:30z", 2024, 3, 1, 12, 30, 0},
    {"2000-02-29", 2000, 2, 29, 0, 0, 0},  // 2000 is a leap year
    {"0000-01-01", 0, 1, 1, 0, 0, 0},
    {"-0001-03-01", -1, 3, 1, 0, 0, 0},  // expanded form: 2 BC
    {"+12024-12-31", 12024, 12, 31, 0, 0, 0},
    {"2024-03-01T01:02:03.000000001", 2024, 3, 1, 1, 2, 3.000000001},
    // The form of nearly every batch row, read in one step: its edges.
    {"2024-02-29T23:59:59", 2024, 2, 29, 23, 59, 59},
    {"2023-12-31t00:00:00Z", 2023, 12, 31, 0, 0, 0},
    {"2023-12-31T00:00:00z", 2023, 12, 31, 0, 0, 0},
    {"1999-09-09T09:09:09", 1999, 9, 9, 9, 9, 9},
    {"2024-03-01T23:59:60", 2024, 3, 1, 23, 59, 60},  // the leap second goes the long way
    // More nines than a double holds: the second stays the text's, not the
    // next one (61, or a second 60 outside 23:59).
    {"2024-02-01T23:59:60.99999999999999999999999", 2024, 2, 1, 23, 59, std::nextafter(61.0, 0.0)},
    {"2024-03-01T12:30:59.99999999999999999999999", 2024, 3, 1, 12, 30, std::nextafter(60.0, 0.0)},
};

TEST(IsoDate, ReadsTheSixValues) {
  for (const GoodDate& g : kGood) {
    const auto parsed = rows::ParseIsoDate(g.text);
    ASSERT_TRUE(std::holds_alternative<matem::TCalendarTime>(parsed)) << g.text;
    const matem::TCalendarTime d = std::get<matem::TCalendarTime>(parsed);
    EXPECT_EQ(d.year, g.year) << g.text;
    EXPECT_EQ(d.month, g.month) << g.text;
    EXPECT_EQ(d.day, g.day) << g.text;
    EXPECT_EQ(d.hour, g.hour) << g.text;
    EXPECT_EQ(d.minute, g.minute) << g.text;
    EXPECT_EQ(d.second, g.second) << g.text;  // exact: the same reading as the field's
  }
}

struct BadDate {
  const char* text;
  std::size_t offset;
  const char* reason;
};

constexpr const char* kForm = "expected an ISO 8601 date-time YYYY-MM-DD[Thh:mm[:ss[.fff]]][Z]";

const BadDate kBad[] = {
    {"", 0, kForm},
    {"2024/03/01", 4, kForm},
    {"24-03-01", 0, kForm},
    {"2024-3-1", 5, kForm},
    {"2024-00-10", 5, "month out of range 01-12"},
    {"2024-13-01", 5, "month out of range 01-12"},
    {"2023-02-29", 8, "day out of range for 2023-02"},  // 2023 is no leap year
    {"1900-02-29", 8, "day out of range for 1900-02"},
    {"2024-04-31", 8, "day out of range for 2024-04"},
    {"2024-03-00", 8, "day out of range for 2024-03"},
    {"2024-03-01T24:00:00", 11, "hour out of range 00-23"},
    {"2024-03-01T12:60", 14, "minute out of range 00-59"},
    {"2024-03-01T12:00:61", 17, "second out of range 00-60"},
    {"2024-03-01T12:30:60", 17, "second 60 only at 23:59 (a leap second)"},
    {"2024-03-01T23:58:60.5", 17, "second 60 only at 23:59 (a leap second)"},
    {"2024-03-01T00:59:60", 17, "second 60 only at 23:59 (a leap second)"},
    {"2024-03-01T12", 13, kForm},
    {"2024-03-01T12:00:00.", 20, "digits expected after the decimal point"},
    {"2024-03-01T12:00:00,5", 19, kForm},
    {"2024-03-01T12:00:00+03:00", 19, "time-zone offsets are not accepted: dates are UT (end with Z or nothing)"},
    {"2024-03-01 12:00", 10, kForm},
    {"2024-03-01T12:00Zx", 16, kForm},
    {"-24-03-01", 1, "a signed year needs at least four digits"},
    {"+1234567890-01-01", 1, "year out of range"},
    // Nineteen characters like the form read in one step, but not it.
    {"2023-02-29T00:00:00", 8, "day out of range for 2023-02"},
    {"2024-03-01T12:60:00", 14, "minute out of range 00-59"},
    {"2024-03-01T12:00:6x", 17, kForm},
    {"2024-03-01T12:00:00Y", 19, kForm},
    {"2024-0a-01T00:00:00", 5, kForm},
    {"2024-03-01X12:00:00", 10, kForm},
};

TEST(IsoDate, RefusesWithWhereAndWhy) {
  for (const BadDate& b : kBad) {
    const auto parsed = rows::ParseIsoDate(b.text);
    ASSERT_TRUE(std::holds_alternative<rows::TDateError>(parsed)) << b.text;
    const rows::TDateError& e = std::get<rows::TDateError>(parsed);
    EXPECT_EQ(e.offset, b.offset) << b.text;
    EXPECT_EQ(rows::DateReasonText(e, rows::EnglishWording()), b.reason) << b.text;
  }
}

}  // namespace
