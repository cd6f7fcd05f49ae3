#include "rows/RowSettings.h"

namespace rows {

std::size_t TypedValueCount(const TRowSettings& settings) { return Info(settings.conversion).typed.size(); }

std::vector<std::string> InputColumnNames(const TRowSettings& settings) {
  std::vector<std::string> names;
  const TConversionInfo& info = Info(settings.conversion);
  if (info.usesDate && !settings.date) names.emplace_back(kDateColumn.name);
  if (info.usesSinceFreeze && !settings.sinceFreeze) names.emplace_back(kSinceFreezeColumn.name);
  for (const TColumn& c : info.typed) names.emplace_back(c.name);
  if (settings.conversion == EConversion::ElementsToState) {
    // The input modes change what the orbit panel reads (the typed columns
    // name the default modes).
    const std::size_t first = names.size() - info.typed.size();
    if (!settings.modes.axis) names[first + 0] = "Ha", names[first + 1] = "Hp";
    if (!settings.modes.trueAnomaly) names[first + 4] = "Eniu";
    if (!settings.modes.fromPerigee) names[first + 5] = "u";
  }
  return names;
}

}  // namespace rows
