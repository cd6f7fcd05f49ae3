#pragma once
// The conversions every front end offers: their names (orbconv-batch's command
// line, the Python module's functions), the
// columns of their rows, and the window's digits for each result column.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace rows {

enum class EConversion {
  JulianDate,
  ElementsToState,
  StateToElements,
  AskToJ2000,
  J2000ToAsk,
  AskToGvsk,
  GvskToAsk,
  AskToGisk,
  GiskToAsk,
  // The IAU 2006/2000A frames (iau/), with Earth orientation data; dates are UTC.
  GcrsToItrs,
  ItrsToGcrs,
  J2000ToGcrs,
  GcrsToJ2000,
  J2000ToItrs,
  ItrsToJ2000,
  TemeToItrs,
  ItrsToTeme,
  TemeToGcrs,
  GcrsToTeme,
  // A J2000 row in the program's Greenwich rotating frame and in the ITRS,
  // and how far apart the two lie.
  J2000ModelDifference,
};

// One column of a row: its short name and its unit on screen ("" for none).
struct TColumn {
  std::string_view name;
  std::string_view unit;
};

// What one conversion reads and writes, besides the options. This table is
// the one list of conversions: the batch converter's parser and help, the
// header row, the table window and the Python module read it.
struct TConversionInfo {
  EConversion kind;
  std::string_view name;         // as typed on the command line, transliterated
  std::string_view description;  // one line for the batch converter's help
  bool usesDate;                 // the row starts with a date unless one date is given for all
  bool usesSinceFreeze;          // a time-since-freezing column unless one value is given for all
  std::span<const TColumn> typed;    // the typed values of a row, after date and T (default input modes)
  std::span<const TColumn> results;
  std::span<const int> windowDecimals;  // the window's digits for each result column
  // Columns a row may carry after its typed values, read by nothing: the
  // latitude, longitude and height that ask-to-gvsk writes after the state,
  // so that its result converts back as it stands.
  std::span<const TColumn> ignoredAfter;
  // Converted by the IAU 2006/2000A frames of iau/ (rows/IauConverter.h),
  // not by the program's own frames: the dates are UTC, and the Earth
  // orientation options apply. The window does not offer these.
  bool iauFrames;
};

// The date and time-since-freezing columns, when a row holds them.
inline constexpr TColumn kDateColumn{"date", ""};
inline constexpr TColumn kSinceFreezeColumn{"T", "s"};

// A column as a header row names it: the name, then its unit with "/" read
// as "_" ("X_km", "Vx_m_s"); the name alone for a column without a unit.
std::string ColumnLabel(const TColumn& column);

// True for a word that names a column in a header row the converter writes
// (the batch converter's --names): such a row is passed over when read back.
bool IsColumnLabel(std::string_view word);

// Every conversion, in the order the batch converter's help lists them.
std::span<const TConversionInfo> Conversions();

const TConversionInfo& Info(EConversion kind);

// True for the IAU conversions that turn with the Earth, and so take the
// Earth orientation options; the frame bias alone (j2000-to-gcrs,
// gcrs-to-j2000) is constant.
bool UsesEarthOrientation(EConversion kind);

// The conversion a command-line word names: the transliterated name
// ("ask-to-gvsk"), or with the frames as the window captions them, in either
// case ("АСК-to-ГВСК", "аск-to-гвск"). Latin letters match in any case.
std::optional<EConversion> ConversionNamed(std::string_view word);

// The six values a state-vector row holds, in the units of the screen.
inline constexpr std::size_t kStateValues = 6;

// The most result columns a conversion writes (j2000-model-difference).
inline constexpr std::size_t kMaxResults = 14;

}  // namespace rows
