#pragma once
// One state of one instant in every IAU frame a window shows it in, each
// frame's vector made by the entries of the table of conversions
// (rows/Conversion.cpp) exactly as orbconv-batch converts a row, so that
// the window's numbers are the batch converter's:
//
//   from J2000  j2000-to-gcrs, j2000-to-itrs, then gcrs-to-teme of the GCRS
//   from GCRS   gcrs-to-j2000, gcrs-to-itrs, gcrs-to-teme
//   from ITRS   itrs-to-j2000, itrs-to-gcrs, itrs-to-teme
//   from TEME   teme-to-gcrs, teme-to-itrs, then gcrs-to-j2000 of the GCRS
//
// then itrs-to-geodetic of the ITRS and j2000-model-difference of the
// J2000 vector; from a WGS 84 place, geodetic-to-itrs first, then as from
// the ITRS. Screen units: km, m/s, degrees; the date is UTC.

#include "iau/EarthOrientation.h"
#include "matem/JulianDate.h"
#include "rows/CheckedConversion.h"
#include "rows/Conversion.h"
#include "rows/RowValues.h"

#include <array>
#include <cstddef>
#include <optional>
#include <variant>

namespace rows {

enum class EIauFrame { J2000, Gcrs, Itrs, Teme };

using TStateValues = std::array<double, kStateValues>;

struct TIauFrameSet {
  TStateValues j2000{}, gcrs{}, itrs{}, teme{};
  std::array<double, 3> geodetic{};  // WGS 84 latitude, longitude (deg), height (km) of the ITRS position
  // The program's Greenwich rotating frame against the ITRS of the same
  // instant: the distance between the positions (m) and the velocities (m/s).
  double positionDifference = 0.0;
  double velocityDifference = 0.0;
  unsigned notices = 0;  // what the results rest on: EIauNotice bits (rows/IauConverter.h)
};

// A step that failed: its conversion and why.
struct TFrameStepFailure {
  EConversion conversion = EConversion::J2000ToGcrs;
  TConversionFailure failure;
};

// The fields of a date the IAU frames take as UTC: year, month, day, hour
// and minute whole numbers (of at most six digits), the seconds a number.
// The first field that is not, from 0 (year) to 5 (seconds); nothing when
// every field is. A date typed in a window's six fields may hold anything;
// orbconv-batch's ISO dates are whole by their form.
std::optional<std::size_t> FieldNotOfUtc(const matem::TCalendarTime& date);

// The state `state` of frame `from` at `date` in every frame; `date` passes
// FieldNotOfUtc.
std::variant<TIauFrameSet, TFrameStepFailure> FrameSetOf(EIauFrame from, const matem::TCalendarTime& date,
                                                         const TStateValues& state,
                                                         const iau::TEarthOrientation& earthOrientation);

// A WGS 84 place (latitude, longitude in degrees, height in km) with the
// ITRS velocity `itrsVelocity` (m/s) in every frame: geodetic-to-itrs of the
// place gives the ITRS position, then as FrameSetOf from the ITRS; the
// set's place is `place` as given. A place no point has (a latitude past
// a pole, a height beyond the double range) fails as geodetic-to-itrs
// refuses it.
std::variant<TIauFrameSet, TFrameStepFailure> FrameSetOfPlace(const matem::TCalendarTime& date,
                                                              const std::array<double, 3>& place,
                                                              const std::array<double, 3>& itrsVelocity,
                                                              const iau::TEarthOrientation& earthOrientation);

// One state conversion of the table at `date` (for the program's own
// frames ask-to-j2000 and j2000-to-ask), as orbconv-batch converts a row.
std::variant<TStateValues, TFrameStepFailure> StateConverted(EConversion conversion, const matem::TCalendarTime& date,
                                                             const TStateValues& state,
                                                             const iau::TEarthOrientation& earthOrientation);

}  // namespace rows
