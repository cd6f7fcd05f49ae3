#pragma once
// What the readers of the Earth orientation files share: the file's lines
// read within bounds, the numbers of a line, the check of a date against
// its MJD, and the collection of the rows into a table with the check that
// each day follows the one before.

#include "iau/EopTable.h"
#include "iau/IauReason.h"

#include <array>
#include <cstddef>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace iau::eop_lines {

// The reason a line cannot be read; the reader adds the file and the line.
struct TLineError {
  TIauReason reason;
};

// The bounds of the reading, far above what the IERS files hold: a finals
// line has 188 bytes, an EOP 20 C04 line about 230, and the whole series
// since 1962 is 4 to 6 MB, growing by about 100 KB a year. Past them the
// text is no Earth orientation file (a device, a file that never ends) and
// the reading stops, with the reason, before it takes memory without end.
inline constexpr std::size_t kMaxLineBytes = 1024;
inline constexpr std::size_t kMaxFileMiB = 32;
inline constexpr std::size_t kMaxFileBytes = kMaxFileMiB * 1024 * 1024;

// The lines of a text, each without its end ("\n" or "\r\n").
class TLineReader {
public:
  TLineReader(std::istream& text, const std::string& source) : text_(text), source_(source) {}

  // The next line into `line`; false at the end of the text. Throws
  // TEopFileError for a line longer than kMaxLineBytes, a text longer than
  // kMaxFileBytes, or an error of the reading.
  bool Next(std::string& line);
  // The number of the line last read, from 1.
  int Number() const { return number_; }

private:
  std::istream& text_;
  const std::string& source_;
  int number_ = 0;
  std::size_t bytes_ = 0;
  // A line of the bound, a '\r' and the end of the line.
  std::array<char, kMaxLineBytes + 2> buffer_{};
};

std::string_view Trimmed(std::string_view s);
bool Blank(std::string_view line);
// The whole of `s` as a finite number, or nothing.
std::optional<double> Number(std::string_view s);
std::optional<int> Integer(std::string_view s);

// The MJD of a calendar date; TLineError when the date is impossible or the
// file's MJD is another day.
int CheckedMjd(int year, int month, int day, double fileMjd);

class TRowCollector {
public:
  explicit TRowCollector(std::string source) : source_(std::move(source)) {}

  // Throws TEopFileError when the row's day does not follow the last one.
  void Add(const TEopRow& row, int line);
  // Throws TEopFileError for no rows, or too few for the interpolation.
  TEopTable Table() &&;

private:
  std::string source_;
  std::vector<TEopRow> rows_;
};

}  // namespace iau::eop_lines
