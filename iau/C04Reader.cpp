#include "iau/C04Reader.h"

#include "iau/EopBounds.h"
#include "iau/EopLines.h"
#include "iau/IauError.h"

#include <string_view>
#include <vector>

namespace iau {
namespace {

using namespace eop_lines;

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

constexpr double kArcsecPerMas = 1e-3;
// The fewest values of a line that may be a data line with a value damaged.
constexpr size_t kFewestDataValues = 4;

// The header lines of the EOP 14 C04 files before the data have no comment
// mark; they are words, titles and units. A line that starts with a
// four-digit year, or whose values are numbers for the most part, is a data
// line, read (and refused if it cannot be read) even before the first good
// one: a damaged first day is not passed over as a header.
bool DataLine(const std::vector<std::string_view>& tokens) {
  if (!tokens.empty() && tokens[0].size() == 4 && Integer(tokens[0]).has_value()) return true;
  size_t numbers = 0;
  for (const std::string_view t : tokens)
    if (Number(t)) ++numbers;
  return tokens.size() >= kFewestDataValues && 2 * numbers > tokens.size();
}

double TokenNumber(const std::vector<std::string_view>& tokens, size_t i, const char* name) {
  const std::optional<double> value = Number(tokens[i]);
  if (!value)
    throw TLineError{
        {EIauReason::ValueNotANumber, {static_cast<int>(i + 1), std::string(name), std::string(tokens[i])}}};
  return *value;
}

// A value within `bound` (iau/EopBounds.h), in the file's unit.
double BoundedToken(const std::vector<std::string_view>& tokens, size_t i, const char* name, double bound) {
  const double value = TokenNumber(tokens, i, name);
  if (!WithinBound(value, bound))
    throw TLineError{
        {EIauReason::ValueBeyondBound, {static_cast<int>(i + 1), std::string(name), std::string(tokens[i]), bound}}};
  return value;
}

int TokenInteger(const std::vector<std::string_view>& tokens, size_t i, const char* name) {
  const std::optional<int> value = Integer(tokens[i]);
  if (!value)
    throw TLineError{
        {EIauReason::ValueNotAWholeNumber, {static_cast<int>(i + 1), std::string(name), std::string(tokens[i])}}};
  return *value;
}

TEopRow ParseC04Line(const std::vector<std::string_view>& t) {
  const bool eop20 = t.size() == kC04Values20;
  if (!eop20 && t.size() != kC04Values14) throw TLineError{{EIauReason::C04ValueCount, {static_cast<int>(t.size())}}};
  const int year = TokenInteger(t, 0, "year"), month = TokenInteger(t, 1, "month"), day = TokenInteger(t, 2, "day");
  size_t i = 3;
  if (eop20) {
    const double hour = TokenNumber(t, i++, "hour");
    if (hour != 0.0) throw TLineError{{EIauReason::C04HourNotZero, {}}};
  }
  TEopRow row;
  row.mjd = CheckedMjd(year, month, day, TokenNumber(t, i++, "MJD"));
  row.xp = BoundedToken(t, i++, "x", kMaxPoleArcsec) * kRadPerArcsec;
  row.yp = BoundedToken(t, i++, "y", kMaxPoleArcsec) * kRadPerArcsec;
  row.dut1 = BoundedToken(t, i++, "UT1-UTC", kMaxUt1MinusUtc);
  if (!eop20) TokenNumber(t, i++, "LOD");
  row.dX = BoundedToken(t, i++, "dX", kMaxPoleOffsetMas * kArcsecPerMas) * kRadPerArcsec;
  row.dY = BoundedToken(t, i++, "dY", kMaxPoleOffsetMas * kArcsecPerMas) * kRadPerArcsec;
  for (; i < t.size(); ++i) TokenNumber(t, i, "rate or error");
  row.hasPoleOffsets = true;
  return row;
}

}  // namespace

TEopTable ReadC04(std::istream& text, const std::string& source) {
  TRowCollector rows(source);
  TLineReader lines(text, source);
  std::string line;
  bool inData = false;
  while (lines.Next(line)) {
    const int number = lines.Number();
    std::string_view content(line);
    if (const size_t hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
    const std::vector<std::string_view> tokens = Tokens(content);
    if (tokens.empty()) continue;
    if (!inData && !DataLine(tokens)) continue;  // header
    inData = true;
    try {
      rows.Add(ParseC04Line(tokens), number);
    } catch (const TLineError& e) {
      throw TEopFileError(source, number, e.reason);
    }
  }
  return std::move(rows).Table();
}

}  // namespace iau
