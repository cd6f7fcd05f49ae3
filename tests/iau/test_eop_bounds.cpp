// What the readers of the IERS files refuse although it has the form of
// numbers and lines: a value beyond its physical range, a line or a text
// too long to be an Earth orientation file, a damaged first day of a C04
// file; and the predictions of a finals file, told by their flags.

#include "EopFixtures.h"

#include "iau/EopBounds.h"
#include "iau/EopFile.h"
#include "iau/IauError.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using iau::EIauReason;
using iau::TEopFormat;

// The four days of 2017 in the finals layout, Bulletin A only: two days,
// then the third and fourth lines given.
std::string FinalsEndingIn(const std::string& third, const std::string& fourth) {
  return iau_test::FinalsLine(2017, 1, 1, 57754, 0.08, 0.26, 0.59) +
         iau_test::FinalsLine(2017, 1, 2, 57755, 0.08, 0.26, 0.59) + third + fourth;
}

// The same with the values of the third day given.
std::string FinalsWithThirdDay(double xp, double yp, double dut1, double dX = 0.0, double dY = 0.0) {
  return FinalsEndingIn(iau_test::FinalsLine(2017, 1, 3, 57756, xp, yp, dut1, dX, dY),
                        iau_test::FinalsLine(2017, 1, 4, 57757, 0.08, 0.26, 0.59));
}

// `line` with its Bulletin A flags (pole, UT1 - UTC, dX dY) set to `flag`.
std::string Flagged(std::string line, char flag) {
  for (const int column : {17, 58, 96}) line[column - 1] = flag;
  return line;
}

// The C04 days of 2017 with the value `index` (from 0) of the second day replaced.
std::string C04WithSecondDayValue(std::size_t index, const std::string& value) {
  std::string rows = iau_test::kC04Rows2017;
  const std::size_t start = rows.find('\n') + 1;
  std::string line = rows.substr(start, rows.find('\n', start) - start);
  std::istringstream tokens(line);
  std::vector<std::string> values;
  for (std::string t; tokens >> t;) values.push_back(t);
  values.at(index) = value;
  std::string joined;
  for (const std::string& v : values) joined += (joined.empty() ? "" : "  ") + v;
  return iau_test::kC04Header + rows.replace(start, line.size(), joined);
}

struct TRefused {
  int line;
  EIauReason code;
  std::string what;
};

std::optional<TRefused> Refusal(const std::string& text, TEopFormat format) {
  std::istringstream in(text);
  try {
    iau::ReadEop(in, "eop", format);
  } catch (const iau::TEopFileError& e) {
    return TRefused{e.Line(), e.Reason().code, e.what()};
  }
  return std::nullopt;
}

TEST(EopBounds, ValuesBeyondTheirPhysicalRangeAreRefusedWithTheLineTheFieldAndTheValue) {
  const struct {
    const char* what;
    std::string text;
    TEopFormat format;
    const char* message;  // "" where the file is read
  } cases[] = {
      // Finals: every value the reader takes, at the bound and past it.
      {"a pole of 1 arcsec", FinalsWithThirdDay(1.0, -1.0, 0.5), TEopFormat::Finals2000A, ""},
      {"x of 1.5 arcsec", FinalsWithThirdDay(1.5, 0.26, 0.5), TEopFormat::Finals2000A,
       "eop:3: columns 19-27 (Bulletin A PM-x): \"1.500000\" is larger in magnitude than 1"},
      {"y of -3 arcsec", FinalsWithThirdDay(0.08, -3.0, 0.5), TEopFormat::Finals2000A,
       "eop:3: columns 38-46 (Bulletin A PM-y): \"-3.000000\" is larger in magnitude than 1"},
      {"UT1 - UTC of 1 s", FinalsWithThirdDay(0.08, 0.26, -1.0), TEopFormat::Finals2000A, ""},
      {"UT1 - UTC of 5 s", FinalsWithThirdDay(0.08, 0.26, 5.0), TEopFormat::Finals2000A,
       "eop:3: columns 59-68 (Bulletin A UT1-UTC): \"5.0000000\" is larger in magnitude than 1"},
      {"dX, dY of 100 mas", FinalsWithThirdDay(0.08, 0.26, 0.5, 100.0, -100.0), TEopFormat::Finals2000A, ""},
      {"dX of 150 mas", FinalsWithThirdDay(0.08, 0.26, 0.5, 150.0), TEopFormat::Finals2000A,
       "eop:3: columns 98-106 (Bulletin A dX): \"150.000\" is larger in magnitude than 100"},
      {"dY of -1000 mas", FinalsWithThirdDay(0.08, 0.26, 0.5, 0.0, -1000.0), TEopFormat::Finals2000A,
       "eop:3: columns 117-125 (Bulletin A dY): \"-1000.000\" is larger in magnitude than 100"},
      {"a pole of 1e300 in Bulletin B",
       iau_test::kFinals2017.substr(0, iau_test::kFinals2017.find("  0.080450")) + "     1e300" +
           iau_test::kFinals2017.substr(iau_test::kFinals2017.find("  0.080450") + 10),
       TEopFormat::Finals2000A, "eop:1: columns 135-144 (Bulletin B PM-x): \"1e300\" is larger in magnitude than 1"},
      // A prediction's UT1 - UTC may pass 0.9 s, not 2 s; an observed one not 1 s.
      {"a predicted UT1 - UTC of 1.5 s",
       FinalsEndingIn(Flagged(iau_test::FinalsLine(2017, 1, 3, 57756, 0.08, 0.26, 1.5), 'P'),
                      Flagged(iau_test::FinalsLine(2017, 1, 4, 57757, 0.08, 0.26, 1.5), 'P')),
       TEopFormat::Finals2000A, ""},
      {"an observed UT1 - UTC of 1.5 s", FinalsWithThirdDay(0.08, 0.26, 1.5), TEopFormat::Finals2000A,
       "eop:3: columns 59-68 (Bulletin A UT1-UTC): \"1.5000000\" is larger in magnitude than 1"},
      {"a predicted UT1 - UTC of 2.5 s",
       FinalsEndingIn(Flagged(iau_test::FinalsLine(2017, 1, 3, 57756, 0.08, 0.26, 2.5), 'P'),
                      Flagged(iau_test::FinalsLine(2017, 1, 4, 57757, 0.08, 0.26, 1.5), 'P')),
       TEopFormat::Finals2000A,
       "eop:3: columns 59-68 (Bulletin A UT1-UTC): \"2.5000000\" is larger in magnitude than 2"},
      // C04: the pole and dX, dY in arcsec.
      {"C04 x of 0.9 arcsec", C04WithSecondDayValue(4, "0.900000"), TEopFormat::C04, ""},
      {"C04 x of 1e300", C04WithSecondDayValue(4, "1e300"), TEopFormat::C04,
       "eop:6: value 5 (x): \"1e300\" is larger in magnitude than 1"},
      {"C04 y of -2 arcsec", C04WithSecondDayValue(5, "-2.000000"), TEopFormat::C04,
       "eop:6: value 6 (y): \"-2.000000\" is larger in magnitude than 1"},
      {"C04 UT1 - UTC of 5 s", C04WithSecondDayValue(6, "5.0000000"), TEopFormat::C04,
       "eop:6: value 7 (UT1-UTC): \"5.0000000\" is larger in magnitude than 1"},
      {"C04 dX of 0.2 arcsec", C04WithSecondDayValue(8, "0.200000"), TEopFormat::C04,
       "eop:6: value 9 (dX): \"0.200000\" is larger in magnitude than 0.1"},
      {"C04 dY of 0.1 arcsec", C04WithSecondDayValue(9, "-0.100000"), TEopFormat::C04, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<TRefused> refused = Refusal(c.text, c.format);
    if (std::string(c.message).empty()) {
      EXPECT_FALSE(refused) << refused->what;
      continue;
    }
    ASSERT_TRUE(refused) << "read";
    EXPECT_TRUE(refused->code == EIauReason::ColumnBeyondBound || refused->code == EIauReason::ValueBeyondBound);
    EXPECT_EQ(refused->what.rfind(c.message, 0), 0u) << refused->what;
    EXPECT_NE(refused->what.find("the IERS series' extreme with a margin"), std::string::npos) << refused->what;
  }
}

// Gives `lines` lines of `text` each, then the end; counts what was asked.
class TRepeatedLines : public std::streambuf {
public:
  TRepeatedLines(std::string line, long lines) : line_(std::move(line)), left_(lines) {}

protected:
  int_type underflow() override {
    if (left_ == 0) return traits_type::eof();
    --left_;
    setg(line_.data(), line_.data(), line_.data() + line_.size());
    return traits_type::to_int_type(line_[0]);
  }

private:
  std::string line_;
  long left_;
};

TEST(EopBounds, TheReadingStopsAtALineOrATextTooLongForAnEarthOrientationFile) {
  const std::string finals = iau_test::kFinals2017;
  const std::string blank1024(1024, ' ');
  const struct {
    const char* what;
    std::string text;
    int line;  // 0: read
    EIauReason code;
  } cases[] = {
      {"a blank line of 1024 bytes", blank1024 + "\n" + finals, 0, {}},
      {"a blank line of 1024 bytes and a carriage return", blank1024 + "\r\n" + finals, 0, {}},
      {"the same as the last line, without its end", finals + blank1024, 0, {}},
      {"a line of 1025 bytes", finals + blank1024 + " \n", 5, EIauReason::LineTooLong},
      {"a line of 1025 bytes at the end", finals + blank1024 + " ", 5, EIauReason::LineTooLong},
      {"a line of 1025 bytes before the data", blank1024 + "\r\r\n" + finals, 1, EIauReason::LineTooLong},
      {"zero bytes without end", std::string(1 << 20, '\0'), 1, EIauReason::LineTooLong},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<TRefused> refused = Refusal(c.text, TEopFormat::Finals2000A);
    if (c.line == 0) {
      EXPECT_FALSE(refused) << refused->what;
      continue;
    }
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->line, c.line);
    EXPECT_EQ(refused->code, c.code) << refused->what;
    EXPECT_EQ(refused->what, "eop:" + std::to_string(c.line) +
                                 ": line longer than 1024 bytes: not a line of an Earth orientation file");
  }

  // A device that never ends: the first line is too long.
  try {
    iau::ReadEopFile("/dev/zero", TEopFormat::C04);
    ADD_FAILURE() << "read";
  } catch (const iau::TEopFileError& e) {
    EXPECT_EQ(e.Line(), 1);
    EXPECT_EQ(e.Reason().code, EIauReason::LineTooLong) << e.what();
  }

  // Lines of 100 bytes: 32 MiB of them are read, and no more.
  const std::string line(99, ' ');
  const long lines = 32L * 1024 * 1024 / 100;
  for (const long given : {lines, lines + 1}) {
    SCOPED_TRACE(given);
    TRepeatedLines text(line + "\n", given);
    std::istream in(&text);
    try {
      iau::ReadEop(in, "eop", TEopFormat::C04);
      ADD_FAILURE() << "read";
    } catch (const iau::TEopFileError& e) {
      const bool tooLarge = given > lines;
      EXPECT_EQ(e.Reason().code, tooLarge ? EIauReason::FileTooLarge : EIauReason::NoRows) << e.what();
      if (tooLarge) {
        EXPECT_EQ(std::string(e.what()), "eop:" + std::to_string(given) +
                                             ": reading stopped at 32 MiB: an IERS file of daily values is a few MB");
      }
    }
  }
}

TEST(EopBounds, ADamagedFirstDayOfAC04FileIsAnErrorNotAHeader) {
  const std::string rows = iau_test::kC04Rows2017;
  const std::string first = rows.substr(0, rows.find('\n') + 1), rest = rows.substr(first.size());
  const auto damaged = [&](const std::string& from, const std::string& to) {
    std::string line = first;
    return iau_test::kC04Header + line.replace(line.find(from), from.size(), to) + rest;
  };
  const struct {
    const char* what;
    std::string text;
    EIauReason code;
  } cases[] = {
      {"a letter in the year", damaged("2017", "2O17"), EIauReason::ValueNotAWholeNumber},
      {"a year of two digits", damaged("2017", "  17"), EIauReason::MjdNotOfItsDate},
      {"a year with a point", damaged("2017", "2017."), EIauReason::ValueNotAWholeNumber},
      {"a value cut short", damaged("0.080406", "0.08 0406"), EIauReason::C04ValueCount},
      {"a letter in x", damaged("0.080406", "0.08o406"), EIauReason::ValueNotANumber},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<TRefused> refused = Refusal(c.text, TEopFormat::C04);
    ASSERT_TRUE(refused) << "read";
    EXPECT_EQ(refused->line, 5) << refused->what;
    EXPECT_EQ(refused->code, c.code) << refused->what;
  }
  // Lines of words before the data stay a header, numbers among them or not.
  const std::string titled =
      "EOP (IERS) 14 C04 TIME SERIES\nFORMAT(3(I4),I7,2(F11.6),2(F12.7))\n" + iau_test::kC04Header + rows;
  EXPECT_FALSE(Refusal(titled, TEopFormat::C04));
}

TEST(EopBounds, TheFirstPredictedDayOfAFinalsFileFromItsFlags) {
  const std::string observed = FinalsWithThirdDay(0.08, 0.26, 0.59);
  std::string lines[4];
  {
    std::istringstream in(observed);
    for (std::string& l : lines) std::getline(in, l);
  }
  // A day with Bulletin B values is observed whatever Bulletin A's flags say.
  std::string withB = iau_test::kFinals2017;
  const std::size_t third = withB.find("17 1 3");
  withB = withB.substr(0, third) + Flagged(withB.substr(third, withB.find('\n', third) - third), 'P') +
          withB.substr(withB.find('\n', third));
  // A day whose only prediction is dX, dY.
  std::string offsets = lines[3];
  offsets[95] = 'P';
  const struct {
    const char* what;
    std::string text;
    TEopFormat format;
    std::optional<int> firstPredicted;
  } cases[] = {
      {"observed only", observed, TEopFormat::Finals2000A, std::nullopt},
      {"the last two days predicted",
       lines[0] + "\n" + lines[1] + "\n" + Flagged(lines[2], 'P') + "\n" + Flagged(lines[3], 'P') + "\n",
       TEopFormat::Finals2000A, 57756},
      {"the pole of the last day predicted",
       lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3].substr(0, 16) + "P" + lines[3].substr(17) + "\n",
       TEopFormat::Finals1980, 57757},
      {"Bulletin B values under flags P", withB, TEopFormat::Finals2000A, std::nullopt},
      {"dX, dY of the last day predicted", lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + offsets + "\n",
       TEopFormat::Finals2000A, 57757},
      {"C04, observed only", iau_test::kC04Header + iau_test::kC04Rows2017, TEopFormat::C04, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.text);
    EXPECT_EQ(iau::ReadEop(in, "eop", c.format).FirstPredictedMjd(), c.firstPredicted);
  }
}

}  // namespace
