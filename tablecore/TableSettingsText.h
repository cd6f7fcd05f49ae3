#pragma once
// The table window's settings with the values typed in its fields read, and
// whether two settings give the same results, so that results stay while
// nothing they were converted with changed.
//
// No Qt here: texts are UTF-8.

#include "rows/Conversion.h"
#include "tablecore/TableColumns.h"

#include <string>
#include <variant>

namespace table {

// The texts of the window's fields «радиус Земли», «Дата и время» and the
// time since freezing.
struct TTypedTexts {
  std::string earthRadius;
  std::string date;
  std::string sinceFreeze;
};

// True for the conversions that read the Earth's radius.
bool UsesRadius(rows::EConversion conversion);

// `layout` with the typed values it reads filled in from `texts`; or the
// message, in the window's words, for the first field that cannot be read.
std::variant<TTableSettings, std::string> ReadTypedSettings(TTableSettings layout, const TTypedTexts& texts);

// True when rows converted with `a` have the results they would have with
// `b`: the same conversion, the same columns, and the same value of every
// typed setting the conversion reads (the others may differ).
bool SameResults(const TTableSettings& a, const TTableSettings& b);

}  // namespace table
