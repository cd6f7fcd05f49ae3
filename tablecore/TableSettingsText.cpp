#include "tablecore/TableSettingsText.h"

#include "tablecore/TableMessages.h"
#include "tablecore/TableRowConverter.h"
#include "text/WholeNumber.h"

#include <string_view>

namespace table {

namespace {

using rows::EConversion;

// The text without the blanks around it.
std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool ReadNumber(std::string_view text, double& value) {
  const text::TNumber n = text::ReadWholeNumber(Trimmed(text));
  value = n.value;
  return n.status == text::ENumberStatus::Ok;
}

bool SameDate(const matem::TCalendarTime& a, const matem::TCalendarTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second;
}

bool SameModes(const conversions::TInputModes& a, const conversions::TInputModes& b) {
  return a.axis == b.axis && a.trueAnomaly == b.trueAnomaly && a.fromPerigee == b.fromPerigee;
}

bool SameLayout(const TRowLayout& a, const TRowLayout& b) {
  return a.dateColumns == b.dateColumns && a.freezeColumns == b.freezeColumns && a.typedValues == b.typedValues &&
         a.ignoredAfter == b.ignoredAfter;
}

}  // namespace

bool UsesRadius(EConversion conversion) {
  return conversion == EConversion::ElementsToState || conversion == EConversion::StateToElements ||
         conversion == EConversion::AskToGvsk;
}

std::variant<TTableSettings, std::string> ReadTypedSettings(TTableSettings s, const TTypedTexts& texts) {
  const rows::TConversionInfo& info = rows::Info(s.conversion);
  if (UsesRadius(s.conversion) && !ReadNumber(texts.earthRadius, s.earthRadiusKm))
    return "радиус Земли, [км]: не число: «" + texts.earthRadius + "»";
  const TRowLayout layout = LayoutOf(s);
  if (info.usesDate && layout.dateColumns == 0) {
    rows::TRowFault fault;
    if (!ReadDateText(texts.date, s.date, fault)) return "Дата и время: " + ReasonText(fault, s.conversion, {});
  }
  if (info.usesSinceFreeze && layout.freezeColumns == 0 && !ReadNumber(texts.sinceFreeze, s.sinceFreeze))
    return "время прошедшее с момента заморозки ГИСК, [с]: не число: «" + texts.sinceFreeze + "»";
  return s;
}

bool SameResults(const TTableSettings& a, const TTableSettings& b) {
  if (a.conversion != b.conversion) return false;
  const TRowLayout layout = LayoutOf(a);
  if (!SameLayout(layout, LayoutOf(b))) return false;
  const rows::TConversionInfo& info = rows::Info(a.conversion);
  if (a.conversion == EConversion::ElementsToState && !SameModes(a.modes, b.modes)) return false;
  if (UsesRadius(a.conversion) && a.earthRadiusKm != b.earthRadiusKm) return false;
  if (info.usesDate && layout.dateColumns == 0 && !SameDate(a.date, b.date)) return false;
  if (info.usesSinceFreeze && layout.freezeColumns == 0 && a.sinceFreeze != b.sinceFreeze) return false;
  if (rows::UsesEarthOrientation(a.conversion) && a.timeScale != b.timeScale) return false;
  return true;
}

}  // namespace table
