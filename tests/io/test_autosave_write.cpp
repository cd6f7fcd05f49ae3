// Writing the autosave file: its twelve lines, the exact forms of its
// values, and the checks that keep a value that cannot be written from
// reaching the file.

#include "AutosaveFixtures.h"
#include "io/AutosaveWrite.h"
#include "text/NumberFormat.h"
#include "fault/FloatFault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using autosave_test::FreshValues;
using autosave_test::kFreshFile;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(AutosaveWrite, FreshWindowGivesTheLiteralFile) { EXPECT_EQ(io::FormatAutosave(FreshValues()), kFreshFile); }

// Every value distinct, so a value on the wrong line, in the wrong place or
// in the wrong form shows. The expected text is written out by hand from
// the table of lines: each real's value names its line and place.
TEST(AutosaveWrite, EveryValueGoesToItsLineAndPlace) {
  io::TAutosaveValues v;
  v.A = 11, v.e = 12, v.i = 13, v.omega = 14, v.niu = 15, v.w = 16;
  v.Ha = 21, v.Hp = 22, v.Rz = 23, v.Eniu = 24, v.u = 25;
  v.Check1 = false, v.Check2 = true, v.Check3 = true, v.Check4 = false, v.Check5 = false, v.Check6 = true;
  v.X = 41, v.Y = 42, v.Z = 43, v.Vx = 44, v.Vy = 45, v.Vz = 46;
  v.X1 = 51, v.Y1 = 52, v.Z1 = 53, v.Vx1 = 54, v.Vy1 = 55, v.Vz1 = 56;
  v.X2 = 61, v.Y2 = 62, v.Z2 = 63, v.Vx2 = 64, v.Vy2 = 65, v.Vz2 = 66;
  v.X3 = 71, v.Y3 = 72, v.Z3 = 73, v.Vx3 = 74, v.Vy3 = 75, v.Vz3 = 76;
  v.Year = -81, v.Month = 82, v.Day = 83, v.Hour = 84, v.Minute = 85, v.Second = 86.5;
  v.JD = 91.25, v.Tstar = -92.125;
  v.a11 = 101, v.a12 = 102, v.a13 = 103;
  v.a21 = 111, v.a22 = 112, v.a23 = 113;
  v.a31 = 121, v.a32 = 122, v.a33 = 123;
  EXPECT_EQ(io::FormatAutosave(v), "11 12 13 14 15 16\r\n"
                                   "21 22 23 24 25\r\n"
                                   "0 1 1 0 0 1\r\n"
                                   "41 42 43 44 45 46\r\n"
                                   "51 52 53 54 55 56\r\n"
                                   "61 62 63 64 65 66\r\n"
                                   "71 72 73 74 75 76\r\n"
                                   "-81 82 83 84 85 86.5\r\n"
                                   "91.25 -92.125\r\n"
                                   "101 102 103\r\n"
                                   "111 112 113\r\n"
                                   "121 122 123\r\n");
}

struct RealFormCase {
  double value;
  const char* text;
};

// The shortest digits that read back to the same double, in fixed or
// exponent notation whichever is shorter (fixed on a tie), the exponent
// with a sign and at least two digits. Derived by hand from those rules.
const RealFormCase kRealForms[] = {
    {0.0, "0"},
    {-0.0, "-0"},
    {2451897.5, "2451897.5"},  // a Julian date keeps every digit
    {2460676.123456789, "2460676.123456789"},
    {6778.137123, "6778.137123"},  // a position keeps its metres and below
    {-7612.123456789012, "-7612.123456789012"},
    {0.1, "0.1"},
    {0.1 + 0.2, "0.30000000000000004"},  // the nearest double to 0.3 is another one
    {1e-5, "1e-05"},
    {0.0001, "1e-04"},  // shorter than "0.0001"
    {0.001, "0.001"},
    {7.29212e-05, "7.29212e-05"},
    {123456789012.0, "123456789012"},
    {1e21, "1e+21"},
    {5e-324, "5e-324"},  // the smallest denormal
    {1.7976931348623157e308, "1.7976931348623157e+308"},
};

TEST(AutosaveWrite, RealsAreWrittenInTheirShortestExactForm) {
  for (const auto& c : kRealForms) EXPECT_EQ(text::ShortestText(c.value), c.text) << c.text;
}

struct IntegerCase {
  double value;
  std::int32_t expected;
};

// Truncation toward zero, by hand.
const IntegerCase kIntegers[] = {
    {2000.0, 2000},
    {12.7, 12},
    {-3.9, -3},
    {-0.5, 0},
    {0.0, 0},
    {2147483647.9, 2147483647},
    {-2147483648.9, -2147483648},
};

TEST(AutosaveWrite, DateIntegersAreTruncatedTowardZero) {
  for (const auto& c : kIntegers) EXPECT_EQ(io::AutosaveInteger(c.value, "FEdit_Month"), c.expected) << c.value;
}

// Values with no 32-bit integer: the first beyond each end, far beyond, and
// the non-finite ones.
const double kNoInteger[] = {2147483648.0, -2147483649.0, 1e20, -1e300, kInf, -kInf, kNaN};

TEST(AutosaveWrite, ValueWithoutIntegerIsRefusedNamingTheField) {
  for (const double x : kNoInteger) {
    try {
      (void)io::AutosaveInteger(x, "FEdit_Year");
      ADD_FAILURE() << "accepted " << x;
    } catch (const fault::EFloatFault& fault) {
      EXPECT_EQ(fault.Kind(), fault::FaultKind::InvalidOperation) << x;
      EXPECT_EQ(fault.Place(), fault::EFaultPlace::AutosaveValueNotInteger) << x;
      EXPECT_EQ(fault.Subject().field, "FEdit_Year") << fault.what();
      EXPECT_EQ(fault.Subject().value, text::ShortestText(x)) << fault.what();
    }
  }
}

struct RealRefusalCase {
  double value;
  fault::FaultKind kind;
  fault::EFaultPlace place;
};

const RealRefusalCase kRealRefusals[] = {
    {kInf, fault::FaultKind::Overflow, fault::EFaultPlace::AutosaveValueOutOfRange},
    {-kInf, fault::FaultKind::Overflow, fault::EFaultPlace::AutosaveValueOutOfRange},
    {kNaN, fault::FaultKind::InvalidOperation, fault::EFaultPlace::AutosaveValueNotANumber},
};

TEST(AutosaveWrite, NonFiniteRealIsRefusedNamingTheField) {
  for (const auto& c : kRealRefusals) {
    try {
      (void)io::AutosaveReal(c.value, "FEdit_JD");
      ADD_FAILURE() << "accepted " << c.value;
    } catch (const fault::EFloatFault& fault) {
      EXPECT_EQ(fault.Kind(), c.kind) << c.value;
      EXPECT_EQ(fault.Place(), c.place) << c.value;
      EXPECT_EQ(fault.Subject().field, "FEdit_JD") << fault.what();
      EXPECT_EQ(fault.Subject().value, text::ShortestText(c.value)) << fault.what();
    }
  }
  EXPECT_EQ(io::AutosaveReal(-1.5, "FEdit_JD"), -1.5);
}

// The formatter checks the reals itself, so no text with "inf" in it can
// come out; the fault names the value's own field, first, middle and last.
TEST(AutosaveWrite, FormattingRefusesANonFiniteRealOfAnyField) {
  struct Case {
    double io::TAutosaveValues::*member;
    const char* control;
  };
  const Case cases[] = {{&io::TAutosaveValues::A, "FEdit_A"},
                        {&io::TAutosaveValues::Second, "FEdit_Second"},
                        {&io::TAutosaveValues::a33, "FEdit_a33"}};
  for (const auto& c : cases) {
    io::TAutosaveValues v = FreshValues();
    v.*c.member = kInf;
    try {
      (void)io::FormatAutosave(v);
      ADD_FAILURE() << "formatted an infinity in " << c.control;
    } catch (const fault::EFloatFault& fault) {
      EXPECT_EQ(fault.Subject().field, c.control) << fault.what();
    }
  }
}

}  // namespace
