// The results report: its nine lines byte for byte, in Windows-1251.
//
// The expected Cyrillic bytes come from the Windows-1251 code chart by hand
// (А..Я are 0xC0..0xDF, а..я 0xE0..0xFF), not from the converter under test.

#include "io/Report.h"
#include "io/Windows1251.h"
#include "tests/support/ReportText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

using namespace test_support::report_text;

TEST(Report, HeaderHasTheNamesAtTheirColumns) {
  ASSERT_EQ(kHeader.size(), 54u + 2u);
  const std::pair<std::size_t, const char*> columns[] = {{12, "X"},  {20, "Y"},  {28, "Z"},
                                                         {36, "Vx"}, {44, "Vy"}, {52, "Vz"}};
  for (const auto& [at, name] : columns) EXPECT_EQ(kHeader.compare(at, std::strlen(name), name), 0) << name;
  EXPECT_EQ(io::FormatReport({}).substr(0, kHeader.size()), kHeader);
}

TEST(Report, FreshWindowGivesZerosAndFifteenDecimalZeros) {
  const std::string zeros = "0 0 0 0 0 0\r\n";
  const std::string row = "0.000000000000000 0.000000000000000 0.000000000000000\r\n";
  EXPECT_EQ(io::FormatReport({}), kHeader + kAbsolute + zeros + kGreenwich + zeros + kFrozen + zeros + kJ2000 + zeros +
                                      kMatrixTitle + row + row + row);
}

// Every value distinct, so a row or a column out of place shows. Vector
// values have at most 15 significant digits, so their shortest form is the
// literal itself; the matrix texts are printf "%.15f" of the nearest
// double, rounded by hand.
TEST(Report, RealWindowGivesEveryDigitInPlace) {
  io::TReportValues v;
  v.absolute = {6778.137123, -1234.5678901234, 0.001, 7612.12345678901, -0.5, 1e-7};
  v.greenwich = {-4123.456789, 5234.5, 0.0, -0.0, 123456789012345.0, 1e21};
  v.frozen = {31, 32, 33, 34, 35, 36};
  v.j2000 = {21, 22, 23, 24, 25, 26};
  v.matrix = {{{1.0, -0.5, 0.000123456789012}, {0.999999707879312, -1e-15, 0.1}, {1e-16, -1e-16, 0.9999999999999999}}};
  EXPECT_EQ(io::FormatReport(v), kHeader + kAbsolute +
                                     "6778.137123 -1234.5678901234 0.001 7612.12345678901 -0.5 1e-07\r\n" + kGreenwich +
                                     "-4123.456789 5234.5 0 -0 123456789012345 1e+21\r\n" + kFrozen +
                                     "31 32 33 34 35 36\r\n" + kJ2000 + "21 22 23 24 25 26\r\n" + kMatrixTitle +
                                     "1.000000000000000 -0.500000000000000 0.000123456789012\r\n"
                                     "0.999999707879312 -0.000000000000001 0.100000000000000\r\n"
                                     "0.000000000000000 -0.000000000000000 1.000000000000000\r\n");
}

// A field whose text reads beyond the double range is reported as what it
// holds, not as a number it does not hold.
TEST(Report, NonFiniteValuesAreWrittenAsSuch) {
  io::TReportValues v;
  v.j2000.Vz = std::numeric_limits<double>::infinity();
  v.matrix[2][0] = -std::numeric_limits<double>::infinity();
  const std::string text = io::FormatReport(v);
  EXPECT_NE(text.find(kJ2000 + "0 0 0 0 0 inf\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\r\n-inf 0.000000000000000 0.000000000000000\r\n"), std::string::npos) << text;
}

struct CodePageCase {
  const char* utf8;
  const char* cp1251;
};

const CodePageCase kCodePage[] = {
    {"", ""},
    {"X 1.5e-07 -0\r\n", "X 1.5e-07 -0\r\n"},  // ASCII unchanged
    {"АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
                                         "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"},
    {"абвгдежзийклмнопрстуфхцчшщъыьэюя", "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
                                         "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF"},
    {"Ёё№", "\xA8\xB8\xB9"},
};

TEST(Windows1251, ConvertsTheCyrillicAlphabetAndKeepsAscii) {
  for (const auto& c : kCodePage) EXPECT_EQ(io::ToWindows1251(c.utf8), c.cp1251) << c.utf8;
}

// Nothing is dropped or replaced silently.
TEST(Windows1251, RefusesWhatItCannotConvert) {
  const char* bad[] = {"中", "\xFF", "\xD0", "ok \xE2\x82"};  // a character it lacks, bad or cut UTF-8
  for (const char* text : bad) EXPECT_THROW(io::ToWindows1251(text), std::invalid_argument) << text;
}

}  // namespace
