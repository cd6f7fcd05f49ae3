#include "io/Report.h"

#include "text/FieldNumber.h"
#include "text/NumberFormat.h"
#include "text/NumberFormat.h"
#include "io/Windows1251.h"

#include <string_view>

namespace io {

namespace {

// Twelve blanks, then the names at character positions 12, 20, 28, 36, 44
// and 52; the rows below do not keep to these columns.
constexpr std::string_view kHeader = "            X       Y       Z       Vx      Vy      Vz";
static_assert(kHeader.size() == 54);

// Each label ends in three blanks; the J2000 row's label is "J200", without
// the final 0: the report's layout fixes its labels character for character.
constexpr std::string_view kAbsoluteLabel = "АСК   ";
constexpr std::string_view kGreenwichLabel = "ГВСК   ";
constexpr std::string_view kFrozenLabel = "ГИСК   ";
constexpr std::string_view kJ2000Label = "J200   ";
constexpr std::string_view kMatrixTitle = "матрица нутация*прецессия";

constexpr std::string_view kLineEnd = "\r\n";
constexpr int kMatrixDecimals = 15;

void AppendVectorLine(std::string& text, std::string_view label, const TFrameVector& v) {
  text += label;
  text += text::ShortestText(v.X);
  for (const double x : {v.Y, v.Z, v.Vx, v.Vy, v.Vz}) {
    text += ' ';
    text += text::ShortestText(x);
  }
  text += kLineEnd;
}

}  // namespace

std::string FormatReport(const TReportValues& values) {
  std::string text;
  text += kHeader;
  text += kLineEnd;
  AppendVectorLine(text, kAbsoluteLabel, values.absolute);
  AppendVectorLine(text, kGreenwichLabel, values.greenwich);
  AppendVectorLine(text, kFrozenLabel, values.frozen);
  AppendVectorLine(text, kJ2000Label, values.j2000);
  text += kMatrixTitle;
  text += kLineEnd;
  for (const auto& row : values.matrix) {
    text += text::FormatFixed(row[0], kMatrixDecimals);
    text += ' ';
    text += text::FormatFixed(row[1], kMatrixDecimals);
    text += ' ';
    text += text::FormatFixed(row[2], kMatrixDecimals);
    text += kLineEnd;
  }
  return ToWindows1251(text);
}

}  // namespace io
