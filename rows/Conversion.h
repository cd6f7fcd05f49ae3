#pragma once
// The conversions every front end offers: their names (orbconv-batch's
// command line, the Python module's functions), the columns of their rows,
// the window's digits for each result column, and how each is converted.
// Adding a conversion is one entry in the table of rows/Conversion.cpp
// (and its value here, which indexes the table).

#include "conversions/OrbitPanel.h"
#include "iau/ScaleDates.h"
#include "rows/RowValues.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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
  // The intermediate frames and the true and mean equator and equinox of date.
  GcrsToCirs,
  CirsToGcrs,
  GcrsToTirs,
  TirsToGcrs,
  ItrsToCirs,
  CirsToItrs,
  ItrsToTirs,
  TirsToItrs,
  GcrsToTod,
  TodToGcrs,
  ItrsToTod,
  TodToItrs,
  GcrsToMod,
  ModToGcrs,
  ItrsToMod,
  ModToItrs,
  // A J2000 row in the program's Greenwich rotating frame and in the ITRS,
  // and how far apart the two lie.
  J2000ModelDifference,
  // An ITRS position as WGS 84 geodetic latitude, longitude and height, and back.
  ItrsToGeodetic,
  GeodeticToItrs,
};

// One column of a row: its short name and its unit on screen ("" for none),
// as the batch converter and the Python module name them, and as the
// windows caption them ("Ω", "градус").
struct TColumn {
  std::string_view name;
  std::string_view unit;
  std::string_view caption;
  std::string_view captionUnit;
};

class TConverter;
class TIauConverter;

// A conversion's implementation: the row's results into `out`, their count
// returned. The program's own frames take the converter's settings and day
// cache; the IAU frames the run's Earth orientation and time scales.
using TOwnFramesConversion = std::size_t (*)(TConverter& converter, const TRowInput& row, TRowResult& out);
using TIauFramesConversion = std::size_t (*)(TIauConverter& converter, const TRowInput& row, TRowResult& out);

// What one conversion reads and writes, besides the options. This table is
// the one list of conversions: the batch converter's parser and help, the
// header row, the table window and the Python module read it.
struct TConversionInfo {
  EConversion kind;
  std::string_view name;           // as typed on the command line, transliterated
  std::string_view description;    // one line for the batch converter's help
  bool usesDate;                   // the row starts with a date unless one date is given for all
  bool usesSinceFreeze;            // a time-since-freezing column unless one value is given for all
  std::span<const TColumn> typed;  // the typed values of a row, after date and T (default input modes)
  std::span<const TColumn> results;
  std::span<const int> windowDecimals;  // the window's digits for each result column
  // Columns a row may carry after its typed values, read by nothing: the
  // latitude, longitude and height that ask-to-gvsk writes after the state,
  // so that its result converts back as it stands.
  std::span<const TColumn> ignoredAfter;
  // The table window's caption of the conversion ("АСК → J2000",
  // "GCRS → ITRS"): the program's own frames in the main window's words,
  // the IAU frames by their Latin names.
  std::string_view windowCaption;
  // The implementation: by the program's own frames, or by the IAU
  // 2006/2000A frames of iau/ (rows/IauConverter.h), whose dates are UTC.
  TOwnFramesConversion ownFrames;
  TIauFramesConversion iauFrames;
  // The IAU conversion reads the date as an instant and takes Earth
  // orientation data (not the frame bias alone, which is constant).
  bool earthOrientation;
  // The conversion reads the date as an instant but does not turn with the
  // Earth: the bias-precession reads TT alone, so the data apply only to a
  // UT1 date, through UT1 - UTC (rows::EarthOrientationApplies).
  bool earthOrientationForUt1Only = false;

  bool IauFrames() const { return iauFrames != nullptr; }
};

// The date and time-since-freezing columns, when a row holds them.
inline constexpr TColumn kDateColumn{"date", "", "дата", ""};
inline constexpr TColumn kSinceFreezeColumn{"T", "s", "T", "с"};

// A column as a header row names it: the name, then its unit with "/" read
// as "_" ("X_km", "Vx_m_s"); the name alone for a column without a unit.
std::string ColumnLabel(const TColumn& column);

// True for a word that names a column in a header row the converter writes
// (the batch converter's --names): such a row is passed over when read back.
bool IsColumnLabel(std::string_view word);

// Every conversion, in the order the batch converter's help lists them.
std::span<const TConversionInfo> Conversions();

const TConversionInfo& Info(EConversion kind);

// The typed columns of a row of `kind` in the input modes `modes`: the
// table's, but for elements-to-state, whose modes choose A or Ha, e or Hp,
// the true or the eccentric anomaly, the argument of perigee or of latitude.
std::vector<TColumn> TypedColumns(EConversion kind, const conversions::TInputModes& modes);

// True for the IAU conversions that read the date as an instant and so take
// Earth orientation data and a time scale; the frame bias alone
// (j2000-to-gcrs, gcrs-to-j2000) is constant.
bool UsesEarthOrientation(EConversion kind);

// True when the conversion's results rest on the Earth orientation data for
// dates of `scale`: those that turn with the Earth, at every scale; the
// bias-precession (gcrs-to-mod, mod-to-gcrs) only for UT1 dates, whose TT
// takes UT1 - UTC. Only then do the data's notices (zero assumed, dates
// outside them, predictions) concern the results.
bool EarthOrientationApplies(EConversion kind, iau::ETimeScale scale);

// The conversion a command-line word names: the transliterated name
// ("ask-to-gvsk"), or with the frames as the window captions them, in either
// case ("АСК-to-ГВСК", "аск-to-гвск"). Latin letters match in any case.
std::optional<EConversion> ConversionNamed(std::string_view word);

}  // namespace rows
