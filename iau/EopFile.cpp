#include "iau/EopFile.h"

#include "iau/IauError.h"

#include <erfa.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

namespace iau {
namespace {

// ---------------------------------------------------------------- common

struct TLineError {
  std::string reason;
};

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::optional<double> Number(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  double value = 0.0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<int> Integer(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int value = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return value;
}

// The MJD of a calendar date, or an error when the date is impossible or
// the file's MJD is another day.
int CheckedMjd(int year, int month, int day, double fileMjd) {
  double djm0 = 0.0, mjd = 0.0;
  if (eraCal2jd(year, month, day, &djm0, &mjd) != 0)
    throw TLineError{"not a calendar date: " + std::to_string(year) + "-" + std::to_string(month) + "-" +
                     std::to_string(day)};
  if (fileMjd != mjd) {
    std::ostringstream text;
    text << "the MJD " << fileMjd << " is not that of the date " << year << "-" << month << "-" << day << " ("
         << mjd << ")";
    throw TLineError{text.str()};
  }
  return static_cast<int>(mjd);
}

class TRowCollector {
 public:
  explicit TRowCollector(std::string source) : source_(std::move(source)) {}

  void Add(const TEopRow& row, int line) {
    if (!rows_.empty() && row.mjd != rows_.back().mjd + 1)
      throw TEopFileError(source_, line,
                          "the day MJD " + std::to_string(row.mjd) + " does not follow the day before, MJD " +
                              std::to_string(rows_.back().mjd) + ": the rows must be consecutive days");
    rows_.push_back(row);
  }

  TEopTable Table() && {
    if (rows_.empty()) throw TEopFileError(source_, 0, "no rows of Earth orientation data");
    return TEopTable(source_, std::move(rows_));
  }

 private:
  std::string source_;
  std::vector<TEopRow> rows_;
};

bool Blank(std::string_view line) { return Trimmed(line).empty(); }

// ---------------------------------------------------------------- finals

// A field of the fixed-column format, columns counted from 1 as the IERS
// description does.
struct TColumns {
  int first, last;
  const char* name;
};

constexpr TColumns kYear{1, 2, "year"};
constexpr TColumns kMonth{3, 4, "month"};
constexpr TColumns kDay{5, 6, "day"};
constexpr TColumns kMjd{8, 15, "MJD"};
constexpr TColumns kPmXA{19, 27, "Bulletin A PM-x"};
constexpr TColumns kPmYA{38, 46, "Bulletin A PM-y"};
constexpr TColumns kUt1A{59, 68, "Bulletin A UT1-UTC"};
constexpr TColumns kDxA{98, 106, "Bulletin A dX"};
constexpr TColumns kDyA{117, 125, "Bulletin A dY"};
constexpr TColumns kPmXB{135, 144, "Bulletin B PM-x"};
constexpr TColumns kPmYB{145, 154, "Bulletin B PM-y"};
constexpr TColumns kUt1B{155, 165, "Bulletin B UT1-UTC"};
constexpr TColumns kDxB{166, 175, "Bulletin B dX"};
constexpr TColumns kDyB{176, 185, "Bulletin B dY"};

// Two-digit years: 19yy up to MJD 51543 (1999-12-31), 20yy from 51544.
constexpr double kFirstMjdOf2000 = 51544.0;

std::string_view Field(std::string_view line, TColumns c) {
  if (static_cast<int>(line.size()) < c.first) return {};
  return Trimmed(line.substr(c.first - 1, c.last - c.first + 1));
}

std::string Where(TColumns c) {
  return std::string("columns ") + std::to_string(c.first) + "-" + std::to_string(c.last) + " (" + c.name + ")";
}

// The value of a field, nothing when it is blank, an error when it is not a number.
std::optional<double> Optional(std::string_view line, TColumns c) {
  const std::string_view text = Field(line, c);
  if (text.empty()) return std::nullopt;
  const std::optional<double> value = Number(text);
  if (!value) throw TLineError{Where(c) + ": not a number: \"" + std::string(text) + "\""};
  return value;
}

double Required(std::string_view line, TColumns c) {
  const std::optional<double> value = Optional(line, c);
  if (!value) throw TLineError{Where(c) + ": blank"};
  return *value;
}

int RequiredInteger(std::string_view line, TColumns c) {
  const std::string_view text = Field(line, c);
  const std::optional<int> value = Integer(text);
  if (!value) throw TLineError{Where(c) + ": not a whole number: \"" + std::string(text) + "\""};
  return *value;
}

// Three values of one bulletin: all given, or none.
struct TBulletin {
  bool given = false;
  double x = 0.0, y = 0.0, ut1 = 0.0;
};

TBulletin ReadBulletin(std::string_view line, TColumns x, TColumns y, TColumns ut1) {
  const std::optional<double> vx = Optional(line, x), vy = Optional(line, y), vu = Optional(line, ut1);
  if (!vx && !vy && !vu) return {};
  if (!vx || !vy || !vu) {
    const TColumns missing = !vx ? x : (!vy ? y : ut1);
    throw TLineError{Where(missing) + ": blank while the other values of the bulletin are given"};
  }
  return {true, *vx, *vy, *vu};
}

// dX and dY of one bulletin in mas: both or none.
std::optional<std::pair<double, double>> ReadOffsets(std::string_view line, TColumns dx, TColumns dy) {
  const std::optional<double> x = Optional(line, dx), y = Optional(line, dy);
  if (!x && !y) return std::nullopt;
  if (!x || !y) throw TLineError{Where(!x ? dx : dy) + ": blank while the other offset is given"};
  return std::pair{*x, *y};
}

// One line: the row, or nothing for a line with a date but no values.
std::optional<TEopRow> ParseFinalsLine(std::string_view line, TEopFormat format) {
  const double fileMjd = Required(line, kMjd);
  const int yy = RequiredInteger(line, kYear);
  const int year = yy + (fileMjd < kFirstMjdOf2000 ? 1900 : 2000);
  TEopRow row;
  row.mjd = CheckedMjd(year, RequiredInteger(line, kMonth), RequiredInteger(line, kDay), fileMjd);

  const TBulletin a = ReadBulletin(line, kPmXA, kPmYA, kUt1A);
  const TBulletin b = ReadBulletin(line, kPmXB, kPmYB, kUt1B);
  if (!a.given && !b.given) return std::nullopt;
  const TBulletin& used = b.given ? b : a;
  row.xp = used.x * kRadPerArcsec;
  row.yp = used.y * kRadPerArcsec;
  row.dut1 = used.ut1;

  row.hasPoleOffsets = false;
  if (format == TEopFormat::Finals2000A) {
    auto offsets = ReadOffsets(line, kDxB, kDyB);
    if (!offsets) offsets = ReadOffsets(line, kDxA, kDyA);
    if (offsets) {
      row.dX = offsets->first * kRadPerMilliarcsec;
      row.dY = offsets->second * kRadPerMilliarcsec;
      row.hasPoleOffsets = true;
    }
  }
  return row;
}

TEopTable ReadFinals(std::istream& text, const std::string& source, TEopFormat format) {
  TRowCollector rows(source);
  std::string line;
  int number = 0;
  int endOfData = 0;  // the first line with a date and no values
  while (std::getline(text, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Blank(line)) continue;
    std::optional<TEopRow> row;
    try {
      row = ParseFinalsLine(line, format);
    } catch (const TLineError& e) {
      throw TEopFileError(source, number, e.reason);
    }
    if (!row) {
      if (endOfData == 0) endOfData = number;
      continue;
    }
    if (endOfData != 0)
      throw TEopFileError(source, number,
                          "values after line " + std::to_string(endOfData) +
                              ", which has none: a day without data inside the series");
    rows.Add(*row, number);
  }
  if (text.bad()) throw TEopFileError(source, number, "read error");
  return std::move(rows).Table();
}

// ---------------------------------------------------------------- C04

constexpr size_t kC04Values14 = 16;  // Y M D MJD x y UT1-UTC LOD dX dY and six errors
constexpr size_t kC04Values20 = 21;  // Y M D H MJD x y UT1-UTC dX dY xrt yrt LOD and eight errors

std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) tokens.push_back(line.substr(start, i - start));
  }
  return tokens;
}

// A data line starts with a four-digit year; the header lines of the EOP 14
// C04 files before the first one have no comment mark.
bool StartsWithYear(const std::vector<std::string_view>& tokens) {
  return !tokens.empty() && tokens[0].size() == 4 && Integer(tokens[0]).has_value();
}

double TokenNumber(const std::vector<std::string_view>& tokens, size_t i, const char* name) {
  const std::optional<double> value = Number(tokens[i]);
  if (!value)
    throw TLineError{std::string("value ") + std::to_string(i + 1) + " (" + name + "): not a number: \"" +
                     std::string(tokens[i]) + "\""};
  return *value;
}

int TokenInteger(const std::vector<std::string_view>& tokens, size_t i, const char* name) {
  const std::optional<int> value = Integer(tokens[i]);
  if (!value)
    throw TLineError{std::string("value ") + std::to_string(i + 1) + " (" + name + "): not a whole number: \"" +
                     std::string(tokens[i]) + "\""};
  return *value;
}

TEopRow ParseC04Line(const std::vector<std::string_view>& t) {
  const bool eop20 = t.size() == kC04Values20;
  if (!eop20 && t.size() != kC04Values14)
    throw TLineError{"found " + std::to_string(t.size()) + " values; a C04 line has 16 (EOP 14 C04) or 21 (EOP 20 C04)"};
  const int year = TokenInteger(t, 0, "year"), month = TokenInteger(t, 1, "month"), day = TokenInteger(t, 2, "day");
  size_t i = 3;
  if (eop20) {
    const double hour = TokenNumber(t, i++, "hour");
    if (hour != 0.0) throw TLineError{"value 4 (hour): the reader takes daily values at 0h UTC only"};
  }
  TEopRow row;
  row.mjd = CheckedMjd(year, month, day, TokenNumber(t, i++, "MJD"));
  row.xp = TokenNumber(t, i++, "x") * kRadPerArcsec;
  row.yp = TokenNumber(t, i++, "y") * kRadPerArcsec;
  row.dut1 = TokenNumber(t, i++, "UT1-UTC");
  if (!eop20) TokenNumber(t, i++, "LOD");
  row.dX = TokenNumber(t, i++, "dX") * kRadPerArcsec;
  row.dY = TokenNumber(t, i++, "dY") * kRadPerArcsec;
  for (; i < t.size(); ++i) TokenNumber(t, i, "rate or error");
  row.hasPoleOffsets = true;
  return row;
}

TEopTable ReadC04(std::istream& text, const std::string& source) {
  TRowCollector rows(source);
  std::string line;
  int number = 0;
  bool inData = false;
  while (std::getline(text, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string_view content(line);
    if (const size_t hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
    const std::vector<std::string_view> tokens = Tokens(content);
    if (tokens.empty()) continue;
    if (!inData && !StartsWithYear(tokens)) continue;  // header
    inData = true;
    try {
      rows.Add(ParseC04Line(tokens), number);
    } catch (const TLineError& e) {
      throw TEopFileError(source, number, e.reason);
    }
  }
  if (text.bad()) throw TEopFileError(source, number, "read error");
  return std::move(rows).Table();
}

}  // namespace

TEopTable ReadEop(std::istream& text, const std::string& source, TEopFormat format) {
  if (format == TEopFormat::C04) return ReadC04(text, source);
  return ReadFinals(text, source, format);
}

TEopTable ReadEopFile(const std::string& path, TEopFormat format) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw TEopFileError(path, 0, "cannot open the file");
  return ReadEop(file, path, format);
}

}  // namespace iau
