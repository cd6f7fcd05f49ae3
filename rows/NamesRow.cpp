#include "rows/NamesRow.h"

#include "rows/Conversion.h"

namespace rows {

char SeparatorOf(EOutputFormat format) {
  switch (format) {
    case EOutputFormat::Csv: return ',';
    case EOutputFormat::Tsv: return '\t';
    case EOutputFormat::Text: break;
  }
  return ' ';
}

std::string NamesRow(const TRowSettings& options) {
  const TConversionInfo& info = Info(options.conversion);
  const char separator = SeparatorOf(options.output);
  std::string row;
  const auto add = [&](const TColumn& column) {
    if (!row.empty()) row += separator;
    row += ColumnLabel(column);
  };
  if (info.usesDate && !options.date) add(kDateColumn);
  // julian-date with one date for all writes the date it converts.
  if (options.conversion == EConversion::JulianDate && options.date) add(kDateColumn);
  if (info.usesSinceFreeze && !options.sinceFreeze) add(kSinceFreezeColumn);
  for (const TColumn& column : info.results) add(column);
  row += '\n';
  return row;
}

}  // namespace rows
