#pragma once
// What the readers of the Earth orientation files share: the numbers of a
// line, the check of a date against its MJD, and the collection of the rows
// into a table with the check that each day follows the one before.

#include "iau/EopTable.h"
#include "iau/IauReason.h"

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
