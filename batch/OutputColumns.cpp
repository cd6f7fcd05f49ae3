#include "batch/OutputColumns.h"

#include "batch/Conversion.h"
#include "batch/IauConverter.h"

namespace batch {

char SeparatorOf(EOutputFormat format) {
  switch (format) {
    case EOutputFormat::Csv: return ',';
    case EOutputFormat::Tsv: return '\t';
    case EOutputFormat::Text: break;
  }
  return ' ';
}

std::string NamesRow(const TOptions& options) {
  const TConversionInfo& info = Info(options.conversion);
  const char separator = SeparatorOf(options.output);
  std::string row;
  // A comment line, which the reader passes over: the results that follow
  // rest on zero Earth orientation data.
  std::string notice;
  if (UsesEarthOrientation(options.conversion) && options.earthOrientation.ZeroAssumed())
    notice = "# " + IauNoticeText(kNoticeZeroEop) + '\n';
  const auto add = [&](const TColumn& column) {
    if (!row.empty()) row += separator;
    row += ColumnLabel(column);
  };
  if (info.usesDate && !options.date) add(kDateColumn);
  // julian-date --date writes the date it converts.
  if (options.conversion == EConversion::JulianDate && options.date) add(kDateColumn);
  if (info.usesSinceFreeze && !options.sinceFreeze) add(kSinceFreezeColumn);
  for (const TColumn& column : info.results) add(column);
  row += '\n';
  return notice + row;
}

}  // namespace batch
