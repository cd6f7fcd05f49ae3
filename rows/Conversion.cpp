#include "rows/Conversion.h"

#include <array>
#include <string>

namespace rows {

namespace {

constexpr std::array<TColumn, 0> kNoColumns{};

constexpr std::array<TColumn, 2> kJulianColumns{{{"JD", "days"}, {"T", "centuries"}}};

constexpr std::array<TColumn, 6> kStateColumns{
    {{"X", "km"}, {"Y", "km"}, {"Z", "km"}, {"Vx", "m/s"}, {"Vy", "m/s"}, {"Vz", "m/s"}}};

constexpr std::array<TColumn, 3> kPlaceColumns{{{"latitude", "deg"}, {"longitude", "deg"}, {"height", "km"}}};

constexpr std::array<TColumn, 9> kGreenwichColumns{{{"X", "km"},
                                                    {"Y", "km"},
                                                    {"Z", "km"},
                                                    {"Vx", "m/s"},
                                                    {"Vy", "m/s"},
                                                    {"Vz", "m/s"},
                                                    {"latitude", "deg"},
                                                    {"longitude", "deg"},
                                                    {"height", "km"}}};

// j2000-model-difference: the program's Greenwich rotating vector, the ITRS
// vector of the same instant, and the distance between the two positions
// and between the two velocities.
constexpr std::array<TColumn, 14> kModelDifferenceColumns{{{"X_gvsk", "km"},
                                                           {"Y_gvsk", "km"},
                                                           {"Z_gvsk", "km"},
                                                           {"Vx_gvsk", "m/s"},
                                                           {"Vy_gvsk", "m/s"},
                                                           {"Vz_gvsk", "m/s"},
                                                           {"X_itrs", "km"},
                                                           {"Y_itrs", "km"},
                                                           {"Z_itrs", "km"},
                                                           {"Vx_itrs", "m/s"},
                                                           {"Vy_itrs", "m/s"},
                                                           {"Vz_itrs", "m/s"},
                                                           {"dr", "m"},
                                                           {"dv", "m/s"}}};

// What elements-to-state reads in the default input modes; the other modes
// replace A e, niu and w (rows::InputColumnNames).
constexpr std::array<TColumn, 6> kTypedElementColumns{
    {{"A", "km"}, {"e", ""}, {"i", "deg"}, {"omega", "deg"}, {"niu", "deg"}, {"w", "deg"}}};

// The orbit panel's order: the left column top to bottom, then the right
// column without the Earth radius.
constexpr std::array<TColumn, 10> kElementColumns{{{"A", "km"},
                                                   {"e", ""},
                                                   {"i", "deg"},
                                                   {"omega", "deg"},
                                                   {"niu", "deg"},
                                                   {"w", "deg"},
                                                   {"Ha", "km"},
                                                   {"Hp", "km"},
                                                   {"Eniu", "deg"},
                                                   {"u", "deg"}}};

// The window's digits: the Julian date and epoch time fields, the absolute
// panel (16), the other frames' tabs (15), latitude, longitude and height
// (4), the orbit panel (7).
constexpr std::array<int, 2> kJulianDecimals{3, 15};
constexpr std::array<int, 6> kAbsoluteDecimals{16, 16, 16, 16, 16, 16};
constexpr std::array<int, 6> kOtherFrameDecimals{15, 15, 15, 15, 15, 15};
constexpr std::array<int, 9> kGreenwichDecimals{15, 15, 15, 15, 15, 15, 4, 4, 4};
constexpr std::array<int, 10> kElementDecimals{7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
// The IAU frames are on no page of the window: the digits of its frame tabs.
constexpr std::array<int, 14> kModelDifferenceDecimals{15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15};

const std::array<TConversionInfo, 20> kConversions{{
    {EConversion::JulianDate, "julian-date", "Julian date at 0h UT and epoch time T of each date", true, false,
     kNoColumns, kJulianColumns, kJulianDecimals, kNoColumns, false},
    {EConversion::ElementsToState, "elements-to-state", "osculating elements to the absolute (АСК) state vector",
     false, false, kTypedElementColumns, kStateColumns, kAbsoluteDecimals, kNoColumns, false},
    {EConversion::StateToElements, "state-to-elements",
     "absolute (АСК) state vector to the osculating elements and heights", false, false, kStateColumns,
     kElementColumns, kElementDecimals, kNoColumns, false},
    {EConversion::AskToJ2000, "ask-to-j2000", "absolute frame (АСК) to J2000", true, false, kStateColumns,
     kStateColumns, kOtherFrameDecimals, kNoColumns, false},
    {EConversion::J2000ToAsk, "j2000-to-ask", "J2000 to the absolute frame (АСК)", true, false, kStateColumns,
     kStateColumns, kAbsoluteDecimals, kNoColumns, false},
    {EConversion::AskToGvsk, "ask-to-gvsk",
     "absolute frame (АСК) to Greenwich rotating (ГВСК), with latitude, longitude, height", true, false,
     kStateColumns, kGreenwichColumns, kGreenwichDecimals, kNoColumns, false},
    {EConversion::GvskToAsk, "gvsk-to-ask", "Greenwich rotating (ГВСК) to the absolute frame (АСК)", true, false,
     kStateColumns, kStateColumns, kAbsoluteDecimals, kPlaceColumns, false},
    {EConversion::AskToGisk, "ask-to-gisk", "absolute frame (АСК) to Greenwich frozen (ГИСК)", true, true,
     kStateColumns, kStateColumns, kOtherFrameDecimals, kNoColumns, false},
    {EConversion::GiskToAsk, "gisk-to-ask", "Greenwich frozen (ГИСК) to the absolute frame (АСК)", true, true,
     kStateColumns, kStateColumns, kAbsoluteDecimals, kNoColumns, false},
    {EConversion::GcrsToItrs, "gcrs-to-itrs", "GCRS to ITRS (IAU 2006/2000A, Earth orientation data, UTC)", true,
     false, kStateColumns, kStateColumns, kOtherFrameDecimals, kNoColumns, true},
    {EConversion::ItrsToGcrs, "itrs-to-gcrs", "ITRS to GCRS (IAU 2006/2000A, Earth orientation data, UTC)", true,
     false, kStateColumns, kStateColumns, kOtherFrameDecimals, kNoColumns, true},
    {EConversion::J2000ToGcrs, "j2000-to-gcrs", "mean J2000 to GCRS by the frame bias (the date is not used)", true,
     false, kStateColumns, kStateColumns, kOtherFrameDecimals, kNoColumns, true},
    {EConversion::GcrsToJ2000, "gcrs-to-j2000", "GCRS to mean J2000 by the frame bias (the date is not used)", true,
     false, kStateColumns, kStateColumns, kOtherFrameDecimals, kNoColumns, true},
    {EConversion::J2000ToItrs, "j2000-to-itrs", "mean J2000 to ITRS (frame bias, then as gcrs-to-itrs)", true, false,
     kStateColumns, kStateColumns, kOtherFrameDecimals, kNoColumns, true},
    {EConversion::ItrsToJ2000, "itrs-to-j2000", "ITRS to mean J2000 (as itrs-to-gcrs, then the frame bias)", true,
     false, kStateColumns, kStateColumns, kOtherFrameDecimals, kNoColumns, true},
    {EConversion::TemeToItrs, "teme-to-itrs", "TEME (the frame of SGP4's output) to ITRS (GMST82, polar motion, UTC)",
     true, false, kStateColumns, kStateColumns, kOtherFrameDecimals, kNoColumns, true},
    {EConversion::ItrsToTeme, "itrs-to-teme", "ITRS to TEME (polar motion, GMST82, UTC)", true, false,
     kStateColumns, kStateColumns, kOtherFrameDecimals, kNoColumns, true},
    {EConversion::TemeToGcrs, "teme-to-gcrs", "TEME to GCRS (through the ITRS, UTC)", true, false, kStateColumns,
     kStateColumns, kOtherFrameDecimals, kNoColumns, true},
    {EConversion::GcrsToTeme, "gcrs-to-teme", "GCRS to TEME (through the ITRS, UTC)", true, false, kStateColumns,
     kStateColumns, kOtherFrameDecimals, kNoColumns, true},
    {EConversion::J2000ModelDifference, "j2000-model-difference",
     "a J2000 state in the program's Greenwich rotating frame (ГВСК, the date as UT1), in the ITRS (the date as "
     "UTC), and the distance between them in m and m/s",
     true, false, kStateColumns, kModelDifferenceColumns, kModelDifferenceDecimals, kNoColumns, true},
}};

// One frame's spellings: the transliteration, the caption in capitals and in
// small letters (UTF-8).
struct TFrameSpelling {
  std::string_view latin;
  std::string_view capital;
  std::string_view small;
};

constexpr std::array<TFrameSpelling, 7> kFrames{{
    {"ask", "АСК", "аск"},
    {"j2000", "J2000", "j2000"},
    {"gvsk", "ГВСК", "гвск"},
    {"gisk", "ГИСК", "гиск"},
    {"gcrs", "GCRS", "gcrs"},
    {"itrs", "ITRS", "itrs"},
    {"teme", "TEME", "teme"},
}};

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The transliterated frame name of `word`, or "" when it names no frame.
std::string_view FrameNamed(std::string_view word) {
  const std::string lower = AsciiLower(word);
  for (const TFrameSpelling& f : kFrames)
    if (lower == f.latin || word == f.capital || word == f.small) return f.latin;
  return {};
}

}  // namespace

std::string ColumnLabel(const TColumn& column) {
  std::string label(column.name);
  if (column.unit.empty()) return label;
  label += '_';
  for (const char c : column.unit) label += c == '/' ? '_' : c;
  return label;
}

bool IsColumnLabel(std::string_view word) {
  if (word == kDateColumn.name || word == ColumnLabel(kSinceFreezeColumn)) return true;
  for (const TConversionInfo& c : kConversions)
    for (const std::span<const TColumn> columns : {c.typed, c.results})
      for (const TColumn& column : columns)
        if (word == ColumnLabel(column)) return true;
  // The input modes' other names of elements-to-state's typed columns.
  for (const TColumn& column : kElementColumns)
    if (word == ColumnLabel(column)) return true;
  return false;
}

std::span<const TConversionInfo> Conversions() { return kConversions; }

const TConversionInfo& Info(EConversion kind) { return kConversions[static_cast<std::size_t>(kind)]; }

bool UsesEarthOrientation(EConversion kind) {
  return Info(kind).iauFrames && kind != EConversion::J2000ToGcrs && kind != EConversion::GcrsToJ2000;
}

std::optional<EConversion> ConversionNamed(std::string_view word) {
  const std::string lower = AsciiLower(word);
  for (const TConversionInfo& c : kConversions)
    if (lower == c.name) return c.kind;
  // A frame conversion with one or both frames spelt as captions.
  constexpr std::string_view kTo = "-to-";
  const std::size_t to = lower.find(kTo);
  if (to == std::string::npos) return std::nullopt;
  const std::string_view from = FrameNamed(word.substr(0, to));
  const std::string_view into = FrameNamed(word.substr(to + kTo.size()));
  if (from.empty() || into.empty()) return std::nullopt;
  const std::string name = std::string(from) + std::string(kTo) + std::string(into);
  for (const TConversionInfo& c : kConversions)
    if (name == c.name) return c.kind;
  return std::nullopt;
}

}  // namespace rows
