// Round trips through the batch converter: the result rows of one
// conversion, fed as they are written to its inverse, give the starting
// values back to rounding.

#include "batch/Options.h"
#include "batch/RowProcessor.h"
#include "fault/DomainError.h"
#include "text/FieldNumber.h"
#include "text/NumberFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

std::string ConvertLine(std::vector<std::string_view> args, const std::string& line) {
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  const batch::TCommandLine c = batch::ParseCommandLine(args, 1);
  EXPECT_EQ(c.action, batch::TCommandLine::EAction::Run) << c.error;
  batch::TRowProcessor p(c.options);
  std::string out, err;
  EXPECT_TRUE(p.ProcessLine(line, "-", 1, out, err)) << err << " for " << line;
  if (!out.empty()) out.pop_back();  // the line feed
  return out;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  const rows::TRowTokens row = rows::SplitRow(line);
  for (std::size_t k = 0; k < row.count; ++k) words.emplace_back(row.tokens[k].text);
  return words;
}

std::string Join(const std::vector<std::string>& words, std::size_t first, std::size_t count) {
  std::string s;
  for (std::size_t k = first; k < first + count; ++k) {
    if (!s.empty()) s += ' ';
    s += words[k];
  }
  return s;
}

struct TTrip {
  const char* there;
  const char* back;
  std::vector<std::string_view> extra;  // options for both directions
  std::size_t passThrough;              // date (and T) columns at the front
};

// Rounding: a few ulps of 42 000 km and 8 km/s, through two rotations.
constexpr double kKmTolerance = 1e-8;
constexpr double kMsTolerance = 1e-9;

TEST(RoundTrips, FramesThereAndBack) {
  const TTrip trips[] = {
      {"ask-to-j2000", "j2000-to-ask", {}, 1},
      {"ask-to-gvsk", "gvsk-to-ask", {}, 1},
      {"ask-to-gisk", "gisk-to-ask", {}, 2},
      {"ask-to-gisk", "gisk-to-ask", {"--since-freeze", "-86400.5"}, 1},
  };
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> km(-42000, 42000), ms(-8000, 8000), freeze(-1e6, 1e6);
  std::uniform_int_distribution<int> year(1950, 2100), month(1, 12), day(1, 28), hour(0, 23);
  for (const TTrip& trip : trips) {
    for (int k = 0; k < 200; ++k) {
      char date[40];
      std::snprintf(date, sizeof date, "%04d-%02d-%02dT%02d:%02d:%06.3f", year(random), month(random), day(random),
                    hour(random), hour(random), 59.999 * (k % 7) / 7.0);
      std::string line = date;
      if (trip.passThrough == 2) {
        line += ' ';
        line += std::to_string(freeze(random));
      }
      const double start[6] = {km(random), km(random), km(random), ms(random), ms(random), ms(random)};
      char values[200];
      std::snprintf(values, sizeof values, " %.17g %.17g %.17g %.17g %.17g %.17g", start[0], start[1], start[2],
                    start[3], start[4], start[5]);
      line += values;

      std::vector<std::string_view> there{trip.there}, back{trip.back};
      there.insert(there.end(), trip.extra.begin(), trip.extra.end());
      back.insert(back.end(), trip.extra.begin(), trip.extra.end());
      const std::vector<std::string> mid = Words(ConvertLine(there, line));
      // The result row as it stands: gvsk-to-ask passes over ask-to-gvsk's
      // latitude, longitude and height.
      const std::string returned = ConvertLine(back, Join(mid, 0, mid.size()));
      const std::vector<std::string> end = Words(returned);
      ASSERT_EQ(end.size(), trip.passThrough + 6) << returned;
      EXPECT_EQ(Join(end, 0, trip.passThrough), Join(Words(line), 0, trip.passThrough));
      for (std::size_t c = 0; c < 6; ++c)
        EXPECT_NEAR(text::ReadFieldNumber(end[trip.passThrough + c]), start[c], c < 3 ? kKmTolerance : kMsTolerance)
            << trip.there << " column " << c << " of " << line;
    }
  }
}

// Elements keep ten columns; their first six are the typed ones of the
// default input modes, in the same order.
TEST(RoundTrips, StateToElementsAndBack) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> radius(6600, 45000), angle(0, 6.283), speedFactor(0.8, 1.25);
  for (int k = 0; k < 300; ++k) {
    // An elliptic, inclined state: speed within the elliptic range for its radius.
    const double r = radius(random);
    const double a1 = angle(random), a2 = angle(random);
    const double v = std::sqrt(398600.44e9 / (r * 1000.0)) * speedFactor(random);
    const double start[6] = {r * std::cos(a1),       r * std::sin(a1) * 0.6,
                             r * std::sin(a1) * 0.8, -v * std::sin(a1) * std::cos(a2),
                             v * std::cos(a1) * 0.9, v * std::sin(a2) * 0.4};
    char line[200];
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g %.17g %.17g %.17g", start[0], start[1], start[2], start[3],
                  start[4], start[5]);
    const std::vector<std::string> elements = Words(ConvertLine({"state-to-elements"}, line));
    ASSERT_EQ(elements.size(), 10u);
    const std::vector<std::string> state = Words(ConvertLine({"elements-to-state"}, Join(elements, 0, 6)));
    ASSERT_EQ(state.size(), 6u);
    // A millimetre and a micrometre per second: the anomaly and the angles
    // go through the degree constant both ways.
    for (std::size_t c = 0; c < 6; ++c)
      EXPECT_NEAR(text::ReadFieldNumber(state[c]), start[c], c < 3 ? 1e-6 : 1e-6) << "column " << c << " of " << line;
  }
}

}  // namespace
