#include "iau/FinalsReader.h"

#include "iau/EopBounds.h"
#include "iau/EopLines.h"
#include "iau/IauError.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace iau {
namespace {

using namespace eop_lines;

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

// The flags of Bulletin A's values: I (IERS, observed) or P (prediction).
constexpr int kPoleFlagColumn = 17;
constexpr int kUt1FlagColumn = 58;
constexpr int kOffsetsFlagColumn = 96;

// Two-digit years: 19yy up to MJD 51543 (1999-12-31), 20yy from 51544.
constexpr double kFirstMjdOf2000 = 51544.0;

std::string_view Field(std::string_view line, TColumns c) {
  if (static_cast<int>(line.size()) < c.first) return {};
  return Trimmed(line.substr(c.first - 1, c.last - c.first + 1));
}

// A reason about the field: its columns and name, then `text` if given.
TLineError FieldError(EIauReason code, TColumns c, std::optional<std::string_view> text = std::nullopt) {
  TLineError e{{code, {c.first, c.last, std::string(c.name)}}};
  if (text) e.reason.arguments.emplace_back(std::string(*text));
  return e;
}

// The value of a field, nothing when it is blank, an error when it is not a number.
std::optional<double> Optional(std::string_view line, TColumns c) {
  const std::string_view text = Field(line, c);
  if (text.empty()) return std::nullopt;
  const std::optional<double> value = Number(text);
  if (!value) throw FieldError(EIauReason::ColumnNotANumber, c, text);
  return value;
}

// The value of a field, as Optional reads it, within `bound`.
std::optional<double> BoundedField(std::string_view line, TColumns c, double bound) {
  const std::optional<double> value = Optional(line, c);
  if (value && !WithinBound(*value, bound)) {
    TLineError e = FieldError(EIauReason::ColumnBeyondBound, c, Field(line, c));
    e.reason.arguments.emplace_back(bound);
    throw e;
  }
  return value;
}

bool Predicted(std::string_view line, int flagColumn) {
  return static_cast<int>(line.size()) >= flagColumn && line[flagColumn - 1] == 'P';
}

double Required(std::string_view line, TColumns c) {
  const std::optional<double> value = Optional(line, c);
  if (!value) throw FieldError(EIauReason::ColumnBlank, c);
  return *value;
}

int RequiredInteger(std::string_view line, TColumns c) {
  const std::string_view text = Field(line, c);
  const std::optional<int> value = Integer(text);
  if (!value) throw FieldError(EIauReason::ColumnNotAWholeNumber, c, text);
  return *value;
}

// Three values of one bulletin: all given, or none. `predicted`: Bulletin
// A's flags mark the pole or UT1 - UTC a prediction.
struct TBulletin {
  bool given = false;
  double x = 0.0, y = 0.0, ut1 = 0.0;
  bool predicted = false;
};

TBulletin ReadBulletin(std::string_view line, TColumns x, TColumns y, TColumns ut1, bool predicted) {
  const double ut1Bound = predicted ? kMaxPredictedUt1MinusUtc : kMaxUt1MinusUtc;
  const std::optional<double> vx = BoundedField(line, x, kMaxPoleArcsec), vy = BoundedField(line, y, kMaxPoleArcsec),
                              vu = BoundedField(line, ut1, ut1Bound);
  if (!vx && !vy && !vu) return {};
  if (!vx || !vy || !vu) {
    const TColumns missing = !vx ? x : (!vy ? y : ut1);
    throw FieldError(EIauReason::ColumnBlankInBulletin, missing);
  }
  return {true, *vx, *vy, *vu, predicted};
}

// dX and dY of one bulletin in mas: both or none.
std::optional<std::pair<double, double>> ReadOffsets(std::string_view line, TColumns dx, TColumns dy) {
  const std::optional<double> x = BoundedField(line, dx, kMaxPoleOffsetMas),
                              y = BoundedField(line, dy, kMaxPoleOffsetMas);
  if (!x && !y) return std::nullopt;
  if (!x || !y) throw FieldError(EIauReason::ColumnBlankOffset, !x ? dx : dy);
  return std::pair{*x, *y};
}

// One line: the row, or nothing for a line with a date but no values.
std::optional<TEopRow> ParseFinalsLine(std::string_view line, TEopFormat format) {
  const double fileMjd = Required(line, kMjd);
  const int yy = RequiredInteger(line, kYear);
  const int year = yy + (fileMjd < kFirstMjdOf2000 ? 1900 : 2000);
  TEopRow row;
  row.mjd = CheckedMjd(year, RequiredInteger(line, kMonth), RequiredInteger(line, kDay), fileMjd);

  const TBulletin a =
      ReadBulletin(line, kPmXA, kPmYA, kUt1A, Predicted(line, kPoleFlagColumn) || Predicted(line, kUt1FlagColumn));
  const TBulletin b = ReadBulletin(line, kPmXB, kPmYB, kUt1B, false);
  if (!a.given && !b.given) return std::nullopt;
  const TBulletin& used = b.given ? b : a;
  row.xp = used.x * kRadPerArcsec;
  row.yp = used.y * kRadPerArcsec;
  row.dut1 = used.ut1;
  row.predicted = used.predicted;

  row.hasPoleOffsets = false;
  if (format == TEopFormat::Finals2000A) {
    auto offsets = ReadOffsets(line, kDxB, kDyB);
    if (!offsets) {
      offsets = ReadOffsets(line, kDxA, kDyA);
      if (offsets && Predicted(line, kOffsetsFlagColumn)) row.predicted = true;
    }
    if (offsets) {
      row.dX = offsets->first * kRadPerMilliarcsec;
      row.dY = offsets->second * kRadPerMilliarcsec;
      row.hasPoleOffsets = true;
    }
  }
  return row;
}

}  // namespace

TEopTable ReadFinals(std::istream& text, const std::string& source, TEopFormat format) {
  TRowCollector rows(source);
  TLineReader lines(text, source);
  std::string line;
  int endOfData = 0;  // the first line with a date and no values
  while (lines.Next(line)) {
    const int number = lines.Number();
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
    if (endOfData != 0) throw TEopFileError(source, number, {EIauReason::ValuesAfterEndOfData, {endOfData}});
    rows.Add(*row, number);
  }
  return std::move(rows).Table();
}

}  // namespace iau
