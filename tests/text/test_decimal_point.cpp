// Numbers scaled by powers of ten as texts: the double read is the one
// nearest the exact scaled value, which a product of doubles misses.

#include "text/DecimalPoint.h"

#include "text/WholeNumber.h"

#include <gtest/gtest.h>

#include <charconv>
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

// strtod's reading of a text, the correctly rounded double.
double Nearest(const std::string& text) {
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  EXPECT_TRUE(ec == std::errc() && end == text.data() + text.size()) << text;
  return value;
}

// Every shape of a plain decimal a message or a row gives, 1 to 18 digits
// with the point anywhere (or none) and either sign, scaled by small
// powers: the fast readings and the scaled text agree with strtod to the
// bit, and the text scaled back is the number again.
TEST(ReadScaledNumber, EveryPlainShapeReadsAsStrtodReadsTheScaledText) {
  const std::string digits = "904817263549081726";
  for (std::size_t count = 1; count <= digits.size(); ++count)
    for (std::size_t point = 0; point <= count; ++point)
      for (const char* sign : {"", "-", "+"}) {
        std::string token = sign + digits.substr(0, count);
        if (point < count) token.insert(std::string(sign).size() + point, ".");
        const std::string unsigned_ = token[0] == '+' ? token.substr(1) : token;
        EXPECT_EQ(text::ReadWholeNumber(token).value, Nearest(unsigned_)) << token;
        for (int power = -6; power <= 6; ++power) {
          const std::string exponent = unsigned_ + "e" + std::to_string(power);
          EXPECT_EQ(text::ReadScaledNumber(token, power).value, Nearest(exponent)) << token << " " << power;
          const std::optional<std::string> scaled = text::ScaledDecimal(token, power);
          ASSERT_TRUE(scaled) << token;
          EXPECT_EQ(Nearest(scaled->front() == '+' ? scaled->substr(1) : *scaled), Nearest(exponent)) << *scaled;
          std::string into = "left from before";
          ASSERT_TRUE(text::ScaledDecimalInto(into, token, power));
          EXPECT_EQ(into, *scaled);
          EXPECT_EQ(Nearest(*text::ScaledDecimal(*scaled, -power)), Nearest(unsigned_)) << *scaled;
        }
      }
}

}  // namespace
