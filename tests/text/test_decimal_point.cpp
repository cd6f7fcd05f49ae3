// Numbers scaled by powers of ten as texts: the double read is the one
// nearest the exact scaled value, which a product of doubles misses.

#include "text/DecimalPoint.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ReadScaledNumber, IsTheNearestDoubleOfTheScaledText) {
  struct TCase {
    const char* token;
    int power;
    double want;
  };
  const TCase cases[] = {
      {"1.0412", 3, 1041.2},      // 1.0412 * 1000.0 is 1041.1999999999998
      {"1.1988", 3, 1198.8},      // and 1198.8000000000002
      {"-0.74512", 3, -745.12},   //
      {"1041.2", -3, 1.0412},     // back
      {"2.5e-3", 3, 2.5},         // an exponent of its own
      {"7", 3, 7000.0},           // no point
      {".5", 3, 500.0},           //
      {"-1.0412E+1", 2, -1041.2}  //
  };
  for (const TCase& c : cases) {
    const text::TNumber n = text::ReadScaledNumber(c.token, c.power);
    EXPECT_EQ(n.status, text::ENumberStatus::Ok) << c.token;
    EXPECT_EQ(n.value, c.want) << c.token;
  }
  EXPECT_NE(1.0412 * 1000.0, 1041.2);  // why the texts are scaled
  for (const char* bad : {"", "abc", "1.2.3", "1e", "--1"})
    EXPECT_NE(text::ReadScaledNumber(bad, 3).status, text::ENumberStatus::Ok) << bad;
}

}  // namespace
