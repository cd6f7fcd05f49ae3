#pragma once
// What the table window converts: every conversion of the table of rows/,
// under its window caption, and the columns of a row and of its result, captioned
// from that table with their units in the main window's style ("X, [км]").
//
// No Qt here: texts are UTF-8.

#include "conversions/OrbitPanel.h"
#include "iau/EarthOrientation.h"
#include "iau/ScaleDates.h"
#include "matem/JulianDate.h"
#include "rows/Conversion.h"

#include <cstddef>
#include <string>
#include <vector>

namespace table {

// How the rows of the table are read and converted.
struct TTableSettings {
  rows::EConversion conversion = rows::EConversion::AskToJ2000;
  bool dateColumn = true;         // each row starts with its date; else `date` for every row
  matem::TCalendarTime date;      // the one date of every row when there is no date column
  bool sinceFreezeColumn = true;  // the frozen-frame rows hold T after the date; else `sinceFreeze`
  double sinceFreeze = 0.0;       // seconds
  double earthRadiusKm = 0.0;
  conversions::TInputModes modes;  // how the elements of elements-to-state are typed
  // The IAU conversions' Earth orientation data: zero unless the main window gives some.
  iau::TEarthOrientation earthOrientation = iau::TEarthOrientation::Zero();
  // The time scale the IAU conversions that turn with the Earth read the
  // dates in (the frame bias and the program's own frames take none).
  iau::ETimeScale timeScale = iau::ETimeScale::Utc;
};

// "АСК → J2000", "GCRS → ITRS", ... for the conversion.
std::string ConversionCaption(rows::EConversion conversion);

// Where the values of a row stand: the date (one column, however it is
// written), the time since freezing, then the typed values.
struct TRowLayout {
  std::size_t dateColumns = 0;    // 1 when the rows hold a date
  std::size_t freezeColumns = 0;  // 1 when the rows hold T
  std::size_t typedValues = 0;    // the six values, or none (Julian date)
  // Columns a row may carry after its values, read by nothing: the place
  // that ask-to-gvsk writes after the state, so that its results convert
  // back as they stand (gvsk-to-ask).
  std::size_t ignoredAfter = 0;
  std::size_t Count() const { return dateColumns + freezeColumns + typedValues; }
};

TRowLayout LayoutOf(const TTableSettings& settings);

// The input table's headers, in the order of the layout: "дата", "T, [с]",
// "X, [км]", ..., for elements-to-state the elements its modes type.
std::vector<std::string> InputHeaders(const TTableSettings& settings);

// The short names of the input columns for messages: "дата", "T", "X", ...
std::vector<std::string> InputNames(const TTableSettings& settings);

// The result table's headers, one per result column of the conversion.
std::vector<std::string> ResultHeaders(rows::EConversion conversion);

}  // namespace table
