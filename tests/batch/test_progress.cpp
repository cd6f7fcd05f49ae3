// The progress line: nothing in the first second, then at most twice a
// second, and cleared before messages and at the end.

#include "batch/Progress.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string Contents(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string s;
  for (int c; (c = std::fgetc(f)) != EOF;) s += static_cast<char>(c);
  return s;
}

TEST(ProgressLine, DrawsAfterASecondAndAtMostTwiceASecond) {
  using namespace std::chrono_literals;
  std::FILE* f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  const auto t0 = batch::TProgressLine::TClock::time_point{} + 100s;
  batch::TProgressLine line(f, t0);
  line.Update(1000, t0 + 500ms);  // too early
  line.Clear();                   // nothing shown: nothing to clear
  EXPECT_EQ(Contents(f), "");
  line.Update(2000, t0 + 2s);      // 1000 rows/s
  line.Update(2100, t0 + 2100ms);  // too soon after
  line.Update(5000, t0 + 2500ms);  // 2000 rows/s
  line.Clear();
  EXPECT_EQ(Contents(f), "\rorbconv-batch: 2000 rows, 1000 rows/s\033[K"
                         "\rorbconv-batch: 5000 rows, 2000 rows/s\033[K"
                         "\r\033[K");
  std::fclose(f);
}

}  // namespace
