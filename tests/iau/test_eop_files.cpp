// The readers of the IERS files: published rows in the finals and C04
// layouts, the line that ends the data, and every kind of malformed line,
// each named by file, line and reason.

#include "EopFixtures.h"

#include "iau/EopDates.h"
#include "iau/EopFile.h"
#include "iau/IauError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using iau::TEopFormat;
using iau_test::TTempFile;

iau::TUtc AtMjd(double mjd) { return {{2400000.5, mjd}}; }

constexpr double kMas = iau::kRadPerMilliarcsec;
constexpr double kArcsec = iau::kRadPerArcsec;

TEST(EopFiles, FinalsTakesBulletinBWhereTheLineHasIt) {
  const TTempFile file("finals2000A.all", iau_test::kFinals2017);
  const iau::TEopTable table = iau::ReadEopFile(file.Path(), TEopFormat::Finals2000A);
  EXPECT_EQ(table.FirstMjd(), 57754);
  EXPECT_EQ(table.LastMjd(), 57757);
  EXPECT_EQ(table.Source(), file.Path());
  // At a row's own day the interpolation gives the row.
  const iau::TEopValues jan2 = table.At(AtMjd(57755.0));
  EXPECT_NEAR(jan2.xp, 0.080275 * kArcsec, 1e-15);
  EXPECT_NEAR(jan2.yp, 0.263595 * kArcsec, 1e-15);
  EXPECT_NEAR(jan2.dut1, 0.5902149, 1e-12);
  EXPECT_NEAR(jan2.dX, -0.027 * kMas, 1e-18);
  EXPECT_NEAR(jan2.dY, -0.065 * kMas, 1e-18);
  // UT1 - UTC falls by about LOD a day: 1.17 ms on the 2nd.
  EXPECT_NEAR(jan2.dut1Rate * 86400.0, -0.00117, 0.0001);
  EXPECT_TRUE(table.HasPoleOffsetsAt(AtMjd(57755.5)));
}

TEST(EopFiles, FinalsWithoutBulletinBTakesBulletinA) {
  // The published 2017 lines with the Bulletin B columns cut off, as in the
  // newest days of a finals file.
  std::string onlyA;
  std::istringstream lines(iau_test::kFinals2017);
  for (std::string line; std::getline(lines, line);) onlyA += line.substr(0, 134) + "\n";
  const iau::TEopTable table = [&] {
    std::istringstream in(onlyA);
    return iau::ReadEop(in, "finals-a", TEopFormat::Finals2000A);
  }();
  const iau::TEopValues jan1 = table.At(AtMjd(57754.0));
  EXPECT_NEAR(jan1.xp, 0.080504 * kArcsec, 1e-15);
  EXPECT_NEAR(jan1.dut1, 0.5912821, 1e-12);
  EXPECT_NEAR(jan1.dX, 0.012 * kMas, 1e-18);
  EXPECT_NEAR(jan1.dY, -0.168 * kMas, 1e-18);
}

TEST(EopFiles, FinalsReadsNumbersWithoutALeadingZero) {
  // 1973 lines of finals2000A.all as published: ".143000" in the B columns.
  const std::string text =
      "73 1 2 41684.00 I  0.120733 0.009786  0.136966 0.015902  I 0.8084178 0.0002710  0.0000 0.1916  P    -0.766    0.199    -0.720    0.300   .143000   .137000   .8075000   -18.637    -3.667  \n"
      "73 1 3 41685.00 I  0.118980 0.011039  0.135656 0.013616  I 0.8056163 0.0002710  3.5563 0.1916  P    -0.751    0.199    -0.701    0.300   .141000   .134000   .8044000   -18.636    -3.571  \n" +
      iau_test::FinalsLine(1973, 1, 4, 41686, 0.139, 0.131, 0.8013) +
      iau_test::FinalsLine(1973, 1, 5, 41687, 0.137, 0.128, 0.7982);
  std::istringstream in(text);
  const iau::TEopTable table = iau::ReadEop(in, "finals1973", TEopFormat::Finals2000A);
  const iau::TEopValues jan2 = table.At(AtMjd(41684.0));
  EXPECT_NEAR(jan2.xp, 0.143 * kArcsec, 1e-15);
  EXPECT_NEAR(jan2.yp, 0.137 * kArcsec, 1e-15);
  EXPECT_NEAR(jan2.dut1, 0.8075, 1e-12);
  EXPECT_NEAR(jan2.dX, -18.637 * kMas, 1e-17);
}

TEST(EopFiles, Finals1980KeepsThePoleAndUt1ButNotItsNutationOffsets) {
  std::istringstream in(iau_test::kFinals2017);
  const iau::TEopTable table = iau::ReadEop(in, "finals.all", TEopFormat::Finals1980);
  const iau::TEopValues jan3 = table.At(AtMjd(57756.0));
  EXPECT_NEAR(jan3.xp, 0.080351 * kArcsec, 1e-15);
  EXPECT_NEAR(jan3.dut1, 0.5889684, 1e-12);
  EXPECT_EQ(jan3.dX, 0.0);
  EXPECT_EQ(jan3.dY, 0.0);
  EXPECT_FALSE(table.HasPoleOffsetsAt(AtMjd(57756.0)));
}

TEST(EopFiles, C04OfBothReleasesSkipsTheHeaderAndReadsArcseconds) {
  // EOP 20 C04 writes the hour and the pole rates: the same days in its layout.
  const std::string eop20 =
      "# YR  MM  DD  HH       MJD        x(\")        y(\")  UT1-UTC(s)       dX(\")      dY(\")       xrt(\")      "
      "yrt(\")      LOD(s)        x Er        y Er  UT1-UTC Er      dX Er       dY Er       xrt Er      yrt Er      "
      "LOD Er\n"
      "2017  01  01  00  57754.00    0.080406    0.263110   0.5912977   -0.000041   -0.000127    0.000000    0.000000   0.0010160    0.000060    0.000045   0.0000116    0.000046    0.000042    0.000000    0.000000   0.0000140\n"
      "2017  01  02  00  57755.00    0.080234    0.263612   0.5901980   -0.000051   -0.000127    0.000000    0.000000   0.0011845    0.000059    0.000044   0.0000163    0.000043    0.000040    0.000000    0.000000   0.0000138\n"
      "2017  01  03  00  57756.00    0.080325    0.264049   0.5889489   -0.000060   -0.000127    0.000000    0.000000   0.0013554    0.000059    0.000044   0.0000209    0.000044    0.000040    0.000000    0.000000   0.0000138\n"
      "2017  01  04  00  57757.00    0.080085    0.264248   0.5875560   -0.000069   -0.000128    0.000000    0.000000   0.0014755    0.000060    0.000045   0.0000256    0.000044    0.000040    0.000000    0.000000   0.0000139\n";
  const struct {
    const char* release;
    std::string text;
  } files[] = {{"EOP 14 C04", iau_test::kC04Header + iau_test::kC04Rows2017}, {"EOP 20 C04", eop20}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.release);
    const TTempFile file("eopc04.txt", f.text);
    const iau::TEopTable table = iau::ReadEopFile(file.Path(), TEopFormat::C04);
    EXPECT_EQ(table.FirstMjd(), 57754);
    EXPECT_EQ(table.LastMjd(), 57757);
    const iau::TEopValues jan2 = table.At(AtMjd(57755.0));
    EXPECT_NEAR(jan2.xp, 0.080234 * kArcsec, 1e-15);
    EXPECT_NEAR(jan2.yp, 0.263612 * kArcsec, 1e-15);
    EXPECT_NEAR(jan2.dut1, 0.5901980, 1e-12);
    EXPECT_NEAR(jan2.dX, -0.000051 * kArcsec, 1e-18);
    EXPECT_NEAR(jan2.dY, -0.000127 * kArcsec, 1e-18);
  }
}

// Two independent IERS series of the same days agree to their noise: the
// units of each reader are right (dX is in mas in one, arcsec in the other).
TEST(EopFiles, FinalsAndC04AgreeOnTheSameDays) {
  std::istringstream finals(iau_test::kFinals2017), c04(iau_test::kC04Header + iau_test::kC04Rows2017);
  const iau::TEopTable a = iau::ReadEop(finals, "finals", TEopFormat::Finals2000A);
  const iau::TEopTable b = iau::ReadEop(c04, "c04", TEopFormat::C04);
  for (double mjd = 57754.0; mjd <= 57757.0; mjd += 0.125) {
    const iau::TEopValues x = a.At(AtMjd(mjd)), y = b.At(AtMjd(mjd));
    EXPECT_NEAR(x.xp, y.xp, 0.2 * kMas) << mjd;
    EXPECT_NEAR(x.yp, y.yp, 0.2 * kMas) << mjd;
    EXPECT_NEAR(x.dut1, y.dut1, 0.05e-3) << mjd;
    EXPECT_NEAR(x.dX, y.dX, 0.1 * kMas) << mjd;
    EXPECT_NEAR(x.dY, y.dY, 0.1 * kMas) << mjd;
  }
}

TEST(EopFiles, DaysWithoutValuesAtTheEndOfAFinalsFileEndTheData) {
  // Past the predictions the file carries dates only; CRLF line ends too.
  std::string text;
  std::istringstream lines(iau_test::kFinals2017);
  for (std::string line; std::getline(lines, line);) text += line + "\r\n";
  text += "17 1 5 57758.00\r\n17 1 6 57759.00                                                   \r\n";
  std::istringstream in(text);
  const iau::TEopTable table = iau::ReadEop(in, "finals", TEopFormat::Finals2000A);
  EXPECT_EQ(table.LastMjd(), 57757);
}

// Each malformed file: the line and the reason in the message.
TEST(EopFiles, MalformedLinesNameTheFileTheLineAndTheReason) {
  const std::string good = iau_test::kFinals2017;
  std::string line2 = good.substr(good.find('\n') + 1);
  line2 = line2.substr(0, line2.find('\n') + 1);
  auto replaced = [](std::string line, int column, const std::string& with) {
    return line.replace(column - 1, with.size(), with);
  };
  const std::string line1 = good.substr(0, good.find('\n') + 1);
  const std::string rest = good.substr(line1.size() + line2.size());

  using R = iau::EIauReason;
  const struct {
    const char* what;
    TEopFormat format;
    std::string text;
    int line;
    iau::EIauReason code;
    const char* reason;  // in the English message
  } cases[] = {
      {"a letter in PM-x", TEopFormat::Finals2000A, line1 + replaced(line2, 19, " 0.08O275") + rest, 2,
       R::ColumnNotANumber, "columns 19-27 (Bulletin A PM-x): not a number: \"0.08O275\""},
      {"an MJD of another day", TEopFormat::Finals2000A, line1 + replaced(line2, 8, "57756.00") + rest, 2,
       R::MjdNotOfItsDate, "the MJD 57756 is not that of the date 2017-1-2 (57755)"},
      {"an impossible date", TEopFormat::Finals2000A, line1 + replaced(line2, 3, "13") + rest, 2, R::NotACalendarDate,
       "not a calendar date: 2017-13-2"},
      {"a day left out", TEopFormat::Finals2000A, line1 + rest, 2, R::DayNotConsecutive,
       "the day MJD 57756 does not follow the day before, MJD 57754: the rows must be consecutive days"},
      {"a day twice", TEopFormat::Finals2000A, line1 + line1 + line2 + rest, 2, R::DayNotConsecutive,
       "the day MJD 57754 does not follow the day before, MJD 57754"},
      {"UT1 blank while the pole is given", TEopFormat::Finals2000A, line1 + replaced(line2, 59, "          ") + rest,
       2, R::ColumnBlankInBulletin,
       "columns 59-68 (Bulletin A UT1-UTC): blank while the other values of the bulletin are given"},
      {"dY blank while dX is given", TEopFormat::Finals2000A, line1 + replaced(line2, 176, "          ") + rest, 2,
       R::ColumnBlankOffset, "columns 176-185 (Bulletin B dY): blank while the other offset is given"},
      {"a day without values inside the series", TEopFormat::Finals2000A, line1 + line2.substr(0, 16) + "\n" + rest, 3,
       R::ValuesAfterEndOfData, "values after line 2, which has none"},
      {"no MJD", TEopFormat::Finals2000A, line1 + replaced(line2, 8, "        ") + rest, 2, R::ColumnBlank,
       "columns 8-15 (MJD): blank"},
      {"a C04 line with a value missing", TEopFormat::C04,
       iau_test::kC04Header + iau_test::kC04Rows2017.substr(0, iau_test::kC04Rows2017.rfind("    0.000040")) + "\n", 8,
       R::C04ValueCount, "found 15 values; a C04 line has 16 (EOP 14 C04) or 21 (EOP 20 C04)"},
      {"a C04 value that is not a number", TEopFormat::C04,
       iau_test::kC04Header + "2017   1   1  57754   0.080406   0.263110   0.5912977   0.0010160  -0.000041  "
                              "-0.00O127   0.000060   0.000045  0.0000116  0.0000140    0.000046    0.000042\n",
       5, R::ValueNotANumber, "value 10 (dY): not a number: \"-0.00O127\""},
      {"a header line inside the C04 data", TEopFormat::C04,
       iau_test::kC04Header + iau_test::kC04Rows2017 + "      Date      MJD      x          y\n", 9, R::C04ValueCount,
       "found 4 values"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TTempFile file("eop.txt", c.text);
    try {
      iau::ReadEopFile(file.Path(), c.format);
      ADD_FAILURE() << "no error";
    } catch (const iau::TEopFileError& e) {
      EXPECT_EQ(e.File(), file.Path());
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.Reason().code, c.code) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).rfind(file.Path() + ":" + std::to_string(c.line) + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(EopFiles, AFileThatCannotBeReadOrHoldsTooFewDaysIsAnError) {
  const struct {
    const char* what;
    std::string text;  // empty: no file
    iau::EIauReason code;
    const char* reason;
  } cases[] = {
      {"no such file", "", iau::EIauReason::CannotOpen, "cannot open the file"},
      {"only a header", iau_test::kC04Header, iau::EIauReason::NoRows, "no rows of Earth orientation data"},
      {"three days", iau_test::kC04Header + iau_test::kC04Rows2017.substr(0, iau_test::kC04Rows2017.rfind("2017")),
       iau::EIauReason::TooFewDays, "too few days of data: 3, the interpolation needs at least 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TTempFile file("eop.txt", c.text);
    const std::string path = c.text.empty() ? file.Path() + ".missing" : file.Path();
    try {
      iau::ReadEopFile(path, TEopFormat::C04);
      ADD_FAILURE() << "no error";
    } catch (const iau::TEopFileError& e) {
      EXPECT_EQ(e.File(), path);
      EXPECT_EQ(e.Reason().code, c.code);
      EXPECT_EQ(std::string(e.what()), path + ": " + c.reason);
    }
  }
}

TEST(EopFiles, AnInstantOutsideTheFileIsAnErrorNamingTheFileAndItsRange) {
  const TTempFile file("finals2000A.all", iau_test::kFinals2017);
  const iau::TEopTable table = iau::ReadEopFile(file.Path(), TEopFormat::Finals2000A);
  EXPECT_NO_THROW(table.At(AtMjd(57754.0)));
  EXPECT_NO_THROW(table.At(AtMjd(57757.0)));
  // The instant rounded away from the days, so that one just outside is
  // never shown as the first or the last day.
  const struct {
    double mjd;
    const char* shown;
  } cases[] = {{57753.99, "57753.99000"},       {57757.01, "57757.01000"},       {60000.0, "60000.00000"},
               {57757.0 + 1e-9, "57757.00001"}, {57754.0 - 1e-9, "57753.99999"}, {57757.000004, "57757.00001"}};
  for (const auto& c : cases) {
    try {
      table.At(AtMjd(c.mjd));
      ADD_FAILURE() << "no error at MJD " << c.mjd;
    } catch (const iau::TIauError& e) {
      EXPECT_EQ(e.Reason().code, iau::EIauReason::OutsideEopDays) << e.what();
      const std::vector<iau::TIauArgument> named{file.Path(), c.shown, "2017-01-01", "2017-01-04", 57754, 57757};
      EXPECT_EQ(e.Reason().arguments, named) << e.what();
    }
  }
}

TEST(EopFiles, AnInstantOutsideTheDaysIsShownOutsideThem) {
  const struct {
    double mjd;
    int first, last;
    const char* shown;
  } cases[] = {
      {57758.5, 57754, 57757, "57758.50000"},
      {57757.0000000001, 57754, 57757, "57757.00001"},
      {57753.9999999, 57754, 57757, "57753.99999"},
      {57753.999996, 57754, 57757, "57753.99999"},
      {-5.5, 0, 10, "-5.50000"},
      {-1e-9, 0, 10, "-0.00001"},
      {10.0000049, 0, 10, "10.00001"},
      {3e12, 0, 10, "3000000000000.00000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mjd);
    EXPECT_EQ(iau::MjdOutsideText(c.mjd, c.first, c.last), c.shown);
  }
  EXPECT_EQ(iau::MjdOutsideText(std::nan(""), 0, 10), "nan");
  EXPECT_EQ(iau::IsoDateOfMjd(57754), "2017-01-01");
  EXPECT_EQ(iau::IsoDateOfMjd(51543), "1999-12-31");
}

}  // namespace
