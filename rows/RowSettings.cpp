#include "rows/RowSettings.h"

namespace rows {

std::size_t TypedValueCount(const TRowSettings& settings) { return Info(settings.conversion).typed.size(); }

std::vector<std::string> InputColumnNames(const TRowSettings& settings) {
  std::vector<std::string> names;
  const TConversionInfo& info = Info(settings.conversion);
  if (info.usesDate && !settings.date) names.emplace_back(kDateColumn.name);
  if (info.usesSinceFreeze && !settings.sinceFreeze) names.emplace_back(kSinceFreezeColumn.name);
  for (const TColumn& c : TypedColumns(settings.conversion, settings.modes)) names.emplace_back(c.name);
  return names;
}

}  // namespace rows
