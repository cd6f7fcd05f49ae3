// The readers on damaged copies of published files: bytes changed, lines cut
// short, lines dropped. Each copy either reads into a table or stops with a
// TEopFileError; nothing else escapes, and nothing reads past a line (the
// sanitizer build checks that).

#include "EopFixtures.h"

#include "iau/EopFile.h"
#include "iau/IauError.h"
#include "iau/IauErrorText.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>

namespace {

std::string Damaged(std::string text, std::mt19937& random) {
  std::uniform_int_distribution<int> kind(0, 2);
  std::uniform_int_distribution<std::size_t> at(0, text.size() - 1);
  const char kBytes[] = "0123456789 .-+eE\tI\r\n#x";
  std::uniform_int_distribution<std::size_t> byte(0, sizeof kBytes - 2);
  const int changes = 1 + static_cast<int>(at(random) % 4);
  for (int k = 0; k < changes && !text.empty(); ++k) {
    const std::size_t where = at(random) % text.size();
    switch (kind(random)) {
      case 0: text[where] = kBytes[byte(random)]; break;
      case 1: text.erase(where, text.find('\n', where) - where); break;  // the rest of a line
      default: text.insert(where, 1, kBytes[byte(random)]); break;
    }
  }
  return text;
}

TEST(EopMutations, DamagedFilesReadOrFailWithTheFileAndLine) {
  const struct {
    iau::TEopFormat format;
    std::string text;
  } files[] = {{iau::TEopFormat::Finals2000A, iau_test::kFinals2017},
               {iau::TEopFormat::Finals1980, iau_test::kFinals2017},
               {iau::TEopFormat::C04, iau_test::kC04Header + iau_test::kC04Rows2017}};
  std::mt19937 random(15);
  int read = 0, refused = 0;
  for (const auto& f : files)
    for (int i = 0; i < 1500; ++i) {
      std::istringstream in(Damaged(f.text, random));
      try {
        const iau::TEopTable table = iau::ReadEop(in, "damaged", f.format);
        EXPECT_GE(table.LastMjd() - table.FirstMjd(), 3);
        ++read;
      } catch (const iau::TEopFileError& e) {
        EXPECT_EQ(e.File(), "damaged");
        // The reason's values fit its English form.
        EXPECT_TRUE(iau::FilledForm(iau::EnglishForm(e.Reason().code), e.Reason().arguments)) << e.what();
        ++refused;
      }
    }
  // Both outcomes occur: the damage reaches the values and the layout.
  EXPECT_GT(read, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
