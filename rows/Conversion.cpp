#include "rows/Conversion.h"

#include "conversions/Conversions.h"
#include "iau/FrameBias.h"
#include "iau/Geodetic.h"
#include "rows/Converter.h"
#include "rows/ElementsRow.h"
#include "rows/IauConverter.h"

#include <array>
#include <cmath>
#include <string>

namespace rows {

namespace {

// The columns, each with its name and unit as the batch converter and the
// Python module give them and its caption as the windows show it.
constexpr std::array<TColumn, 0> kNoColumns{};

constexpr std::array<TColumn, 2> kJulianColumns{{{"JD", "days", "JD", "сут"}, {"T", "centuries", "T", "столетий"}}};

constexpr std::array<TColumn, 6> kStateColumns{{{"X", "km", "X", "км"},
                                                {"Y", "km", "Y", "км"},
                                                {"Z", "km", "Z", "км"},
                                                {"Vx", "m/s", "Vx", "м/с"},
                                                {"Vy", "m/s", "Vy", "м/с"},
                                                {"Vz", "m/s", "Vz", "м/с"}}};

constexpr std::array<TColumn, 3> kPlaceColumns{{{"latitude", "deg", "широта", "градус"},
                                                {"longitude", "deg", "долгота", "градус"},
                                                {"height", "km", "высота", "км"}}};

constexpr std::array<TColumn, 9> kGreenwichColumns{{kStateColumns[0], kStateColumns[1], kStateColumns[2],
                                                    kStateColumns[3], kStateColumns[4], kStateColumns[5],
                                                    kPlaceColumns[0], kPlaceColumns[1], kPlaceColumns[2]}};

// itrs-to-geodetic reads the position of an ITRS row; a state's velocity
// may stand after it, as the other IAU conversions write it.
constexpr std::array<TColumn, 3> kPositionColumns{{kStateColumns[0], kStateColumns[1], kStateColumns[2]}};
constexpr std::array<TColumn, 3> kVelocityColumns{{kStateColumns[3], kStateColumns[4], kStateColumns[5]}};

// j2000-model-difference: the program's Greenwich rotating vector, the ITRS
// vector of the same instant, and the distance between the two positions
// and between the two velocities.
constexpr std::array<TColumn, 14> kModelDifferenceColumns{{{"X_gvsk", "km", "X ГВСК", "км"},
                                                           {"Y_gvsk", "km", "Y ГВСК", "км"},
                                                           {"Z_gvsk", "km", "Z ГВСК", "км"},
                                                           {"Vx_gvsk", "m/s", "Vx ГВСК", "м/с"},
                                                           {"Vy_gvsk", "m/s", "Vy ГВСК", "м/с"},
                                                           {"Vz_gvsk", "m/s", "Vz ГВСК", "м/с"},
                                                           {"X_itrs", "km", "X ITRS", "км"},
                                                           {"Y_itrs", "km", "Y ITRS", "км"},
                                                           {"Z_itrs", "km", "Z ITRS", "км"},
                                                           {"Vx_itrs", "m/s", "Vx ITRS", "м/с"},
                                                           {"Vy_itrs", "m/s", "Vy ITRS", "м/с"},
                                                           {"Vz_itrs", "m/s", "Vz ITRS", "м/с"},
                                                           {"dr", "m", "Δr", "м"},
                                                           {"dv", "m/s", "Δv", "м/с"}}};

// The orbit panel's order: the left column top to bottom, then the right
// column without the Earth radius.
constexpr std::array<TColumn, 10> kElementColumns{{{"A", "km", "A", "км"},
                                                   {"e", "", "e", ""},
                                                   {"i", "deg", "i", "градус"},
                                                   {"omega", "deg", "Ω", "градус"},
                                                   {"niu", "deg", "ν", "градус"},
                                                   {"w", "deg", "ω", "градус"},
                                                   {"Ha", "km", "Ha", "км"},
                                                   {"Hp", "km", "Hp", "км"},
                                                   {"Eniu", "deg", "E", "градус"},
                                                   {"u", "deg", "u", "градус"}}};

// What elements-to-state reads in the default input modes; the other modes
// replace A e, niu and w (TypedColumns).
constexpr std::array<TColumn, 6> kTypedElementColumns{{kElementColumns[0], kElementColumns[1], kElementColumns[2],
                                                       kElementColumns[3], kElementColumns[4], kElementColumns[5]}};

// The window's digits: the Julian date and epoch time fields, the absolute
// panel (16), the other frames' tabs (15), latitude, longitude and height
// (4), the orbit panel (7).
constexpr std::array<int, 2> kJulianDecimals{3, 15};
constexpr std::array<int, 6> kAbsoluteDecimals{16, 16, 16, 16, 16, 16};
constexpr std::array<int, 6> kOtherFrameDecimals{15, 15, 15, 15, 15, 15};
constexpr std::array<int, 9> kGreenwichDecimals{15, 15, 15, 15, 15, 15, 4, 4, 4};
constexpr std::array<int, 10> kElementDecimals{7, 7, 7, 7, 7, 7, 7, 7, 7, 7};
// Geodetic latitude, longitude and height, and the position: the digits
// of the window's frame tabs.
constexpr std::array<int, 3> kGeodeticDecimals{15, 15, 15};
constexpr std::array<int, 3> kPositionDecimals{15, 15, 15};
// The IAU frames: the digits of the window's frame tabs.
constexpr std::array<int, 14> kModelDifferenceDecimals{15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15};

// The program's own frames, in screen units through conversions/.

template <std::size_t N>
std::size_t Put(const std::array<double, N>& values, TRowResult& out) {
  static_assert(N <= kMaxResults);
  std::copy(values.begin(), values.end(), out.begin());
  return N;
}

std::size_t Put(const conversions::TScreenState& s, TRowResult& out) { return Put(conversions::ValuesOf(s), out); }

conversions::TScreenState StateOf(const TRowInput& row) { return conversions::StateFromValues(row.values); }

std::size_t JulianDate(TConverter&, const TRowInput& row, TRowResult& out) {
  const conversions::TJulianDate j = conversions::JulianDateOfDay(row.date);
  return Put(std::array<double, 2>{j.jd, j.T}, out);
}

// Elements of no orbit, which the numeric code would turn into a state
// that looks plausible: a negative eccentricity, an apogee below the perigee.
void RefuseNoOrbit(const conversions::TInputModes& modes, const std::array<double, 6>& t) {
  TRowRefusal refusal;
  if (modes.axis && t[1] < 0.0) {
    refusal.reason = ERowRefusal::NegativeEccentricity;
    refusal.value = t[1];
  } else if (!modes.axis && t[0] < t[1]) {
    refusal.reason = ERowRefusal::ApogeeBelowPerigee;
    refusal.value = t[0];
    refusal.other = t[1];
  } else {
    return;
  }
  throw ERowRefused(std::move(refusal));
}

std::size_t ElementsToState(TConverter& c, const TRowInput& row, TRowResult& out) {
  const std::array<double, 6>& t = row.values;
  RefuseNoOrbit(c.Settings().modes, t);
  const conversions::TTypedElements typed{t[0], t[1], t[2], t[3], t[4], t[5]};
  return Put(conversions::ElementsToState(c.Settings().modes, c.Settings().earthRadiusKm, typed), out);
}

std::size_t StateToElements(TConverter& c, const TRowInput& row, TRowResult& out) {
  return Put(ElementsColumns(conversions::StateToElements(StateOf(row), c.Settings().earthRadiusKm)), out);
}

std::size_t AskToJ2000(TConverter& c, const TRowInput& row, TRowResult& out) {
  const TDayCache::TBoth day = c.Days().MatrixAndInverse(row.date);
  return Put(conversions::AbsoluteToJ2000(day.matrix, day.inverse, StateOf(row)), out);
}

std::size_t J2000ToAsk(TConverter& c, const TRowInput& row, TRowResult& out) {
  return Put(conversions::J2000ToAbsolute(c.Days().Matrix(row.date), StateOf(row)), out);
}

std::size_t AskToGvsk(TConverter& c, const TRowInput& row, TRowResult& out) {
  const conversions::TGreenwichOnScreen g = conversions::AbsoluteToGreenwich(conversions::SiderealAngleOfDate(row.date),
                                                                             StateOf(row), c.Settings().earthRadiusKm);
  const conversions::TScreenState& s = g.state;
  return Put(std::array<double, 9>{s.X, s.Y, s.Z, s.Vx, s.Vy, s.Vz, g.place.latitude, g.place.longitude,
                                   g.place.height},
             out);
}

std::size_t GvskToAsk(TConverter&, const TRowInput& row, TRowResult& out) {
  return Put(conversions::GreenwichToAbsolute(conversions::SiderealAngleOfDate(row.date), StateOf(row)), out);
}

std::size_t AskToGisk(TConverter&, const TRowInput& row, TRowResult& out) {
  return Put(conversions::AbsoluteToFrozen(conversions::SiderealAngleOfDate(row.date), row.sinceFreeze, StateOf(row)),
             out);
}

std::size_t GiskToAsk(TConverter&, const TRowInput& row, TRowResult& out) {
  return Put(conversions::FrozenToAbsolute(conversions::SiderealAngleOfDate(row.date), row.sinceFreeze, StateOf(row)),
             out);
}

// The IAU frames, in SI units through iau/.

// A state conversion of iau::TIauFrames at the row's instant (as UTC).
template <iau::TState (iau::TIauFrames::*Convert)(iau::TUtc, const iau::TState&)>
std::size_t IauFramesState(TIauConverter& c, const TRowInput& row, TRowResult& out) {
  const iau::TState s = StateInMetres(row.values);
  const iau::TUtc utc = c.Utc(row.date);
  return PutState((c.Frames().*Convert)(utc, s), out);
}

// The frame bias, the same at every date.
template <iau::TState (*Convert)(const iau::TState&)>
std::size_t FrameBias(TIauConverter&, const TRowInput& row, TRowResult& out) {
  return PutState(Convert(StateInMetres(row.values)), out);
}

double Distance(const iau::TVector3& a, const iau::TVector3& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// The program's way, as j2000-to-ask then ask-to-gvsk give it (the
// precession-nutation of 0h of the day, the sidereal angle of the date taken
// as UT1), beside j2000-to-itrs, and the distances between them.
std::size_t J2000ModelDifference(TIauConverter& c, const TRowInput& row, TRowResult& out) {
  using namespace conversions;
  const iau::TState j2000 = StateInMetres(row.values);
  const iau::TUtc utc = c.Utc(row.date);
  const TScreenState absolute = J2000ToAbsolute(c.Days().Matrix(row.date), StateOf(row));
  const TScreenState greenwich = AbsoluteToGreenwich(SiderealAngleOfDate(row.date), absolute, 0.0).state;
  const std::array<double, kStateValues> g = ValuesOf(greenwich);
  const iau::TState itrs = c.Frames().J2000ToItrs(utc, j2000);
  std::copy(g.begin(), g.end(), out.begin());
  std::size_t at = PutState(itrs, out, kStateValues);
  constexpr double kMetresPerKm = 1000.0;
  const iau::TVector3 r{g[0] * kMetresPerKm, g[1] * kMetresPerKm, g[2] * kMetresPerKm}, v{g[3], g[4], g[5]};
  out[at++] = Distance(r, itrs.r);
  out[at++] = Distance(v, itrs.v);
  return at;
}

// WGS 84 geodetic coordinates of an ITRS position, and back (ERFA).
[[noreturn]] void RefuseNoGeodeticPoint() {
  TRowRefusal refusal;
  refusal.reason = ERowRefusal::NoGeodeticPoint;
  throw ERowRefused(std::move(refusal));
}

std::size_t ItrsToGeodetic(TIauConverter&, const TRowInput& row, TRowResult& out) {
  const std::optional<iau::TGeodetic> g = iau::GeodeticOfItrs(StateInMetres(row.values).r);
  if (!g) RefuseNoGeodeticPoint();
  constexpr double kKmPerMetre = 0.001;
  return Put(std::array<double, 3>{g->latitude * iau::kDegreesPerRad, g->longitude * iau::kDegreesPerRad,
                                   g->height * kKmPerMetre},
             out);
}

std::size_t GeodeticToItrs(TIauConverter&, const TRowInput& row, TRowResult& out) {
  const std::array<double, kStateValues>& v = row.values;
  constexpr double kPoleLatitude = 90.0;  // deg
  if (!(std::fabs(v[0]) <= kPoleLatitude)) RefuseNoGeodeticPoint();
  constexpr double kMetresPerKm = 1000.0;
  const std::optional<iau::TVector3> r =
      iau::ItrsOfGeodetic({v[0] * iau::kRadPerDegree, v[1] * iau::kRadPerDegree, v[2] * kMetresPerKm});
  if (!r) RefuseNoGeodeticPoint();
  return Put(std::array<double, 3>{(*r)[0] / kMetresPerKm, (*r)[1] / kMetresPerKm, (*r)[2] / kMetresPerKm}, out);
}

// Every conversion, indexed by EConversion.
constexpr std::array<TConversionInfo, 38> kConversions{{
    {.kind = EConversion::JulianDate,
     .name = "julian-date",
     .description = "Julian date at 0h UT and epoch time T of each date",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kNoColumns,
     .results = kJulianColumns,
     .windowDecimals = kJulianDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "Дата → Юлианская дата",
     .ownFrames = JulianDate,
     .iauFrames = nullptr,
     .earthOrientation = false},
    {.kind = EConversion::ElementsToState,
     .name = "elements-to-state",
     .description = "osculating elements to the absolute (АСК) state vector",
     .usesDate = false,
     .usesSinceFreeze = false,
     .typed = kTypedElementColumns,
     .results = kStateColumns,
     .windowDecimals = kAbsoluteDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "Элементы орбиты → АСК",
     .ownFrames = ElementsToState,
     .iauFrames = nullptr,
     .earthOrientation = false},
    {.kind = EConversion::StateToElements,
     .name = "state-to-elements",
     .description = "absolute (АСК) state vector to the osculating elements and heights",
     .usesDate = false,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kElementColumns,
     .windowDecimals = kElementDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "АСК → элементы орбиты",
     .ownFrames = StateToElements,
     .iauFrames = nullptr,
     .earthOrientation = false},
    {.kind = EConversion::AskToJ2000,
     .name = "ask-to-j2000",
     .description = "absolute frame (АСК) to J2000",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "АСК → J2000",
     .ownFrames = AskToJ2000,
     .iauFrames = nullptr,
     .earthOrientation = false},
    {.kind = EConversion::J2000ToAsk,
     .name = "j2000-to-ask",
     .description = "J2000 to the absolute frame (АСК)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kAbsoluteDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "J2000 → АСК",
     .ownFrames = J2000ToAsk,
     .iauFrames = nullptr,
     .earthOrientation = false},
    {.kind = EConversion::AskToGvsk,
     .name = "ask-to-gvsk",
     .description = "absolute frame (АСК) to Greenwich rotating (ГВСК), with latitude, longitude, height",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kGreenwichColumns,
     .windowDecimals = kGreenwichDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "АСК → ГВСК",
     .ownFrames = AskToGvsk,
     .iauFrames = nullptr,
     .earthOrientation = false},
    {.kind = EConversion::GvskToAsk,
     .name = "gvsk-to-ask",
     .description = "Greenwich rotating (ГВСК) to the absolute frame (АСК)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kAbsoluteDecimals,
     .ignoredAfter = kPlaceColumns,
     .windowCaption = "ГВСК → АСК",
     .ownFrames = GvskToAsk,
     .iauFrames = nullptr,
     .earthOrientation = false},
    {.kind = EConversion::AskToGisk,
     .name = "ask-to-gisk",
     .description = "absolute frame (АСК) to Greenwich frozen (ГИСК)",
     .usesDate = true,
     .usesSinceFreeze = true,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "АСК → ГИСК",
     .ownFrames = AskToGisk,
     .iauFrames = nullptr,
     .earthOrientation = false},
    {.kind = EConversion::GiskToAsk,
     .name = "gisk-to-ask",
     .description = "Greenwich frozen (ГИСК) to the absolute frame (АСК)",
     .usesDate = true,
     .usesSinceFreeze = true,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kAbsoluteDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "ГИСК → АСК",
     .ownFrames = GiskToAsk,
     .iauFrames = nullptr,
     .earthOrientation = false},
    {.kind = EConversion::GcrsToItrs,
     .name = "gcrs-to-itrs",
     .description = "GCRS to ITRS (IAU 2006/2000A, Earth orientation data, UTC)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "GCRS → ITRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::GcrsToItrs>,
     .earthOrientation = true},
    {.kind = EConversion::ItrsToGcrs,
     .name = "itrs-to-gcrs",
     .description = "ITRS to GCRS (IAU 2006/2000A, Earth orientation data, UTC)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "ITRS → GCRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::ItrsToGcrs>,
     .earthOrientation = true},
    {.kind = EConversion::J2000ToGcrs,
     .name = "j2000-to-gcrs",
     .description = "mean J2000 to GCRS by the frame bias (the date is not used)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "J2000 → GCRS",
     .ownFrames = nullptr,
     .iauFrames = FrameBias<iau::J2000ToGcrs>,
     .earthOrientation = false},
    {.kind = EConversion::GcrsToJ2000,
     .name = "gcrs-to-j2000",
     .description = "GCRS to mean J2000 by the frame bias (the date is not used)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "GCRS → J2000",
     .ownFrames = nullptr,
     .iauFrames = FrameBias<iau::GcrsToJ2000>,
     .earthOrientation = false},
    {.kind = EConversion::J2000ToItrs,
     .name = "j2000-to-itrs",
     .description = "mean J2000 to ITRS (frame bias, then as gcrs-to-itrs)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "J2000 → ITRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::J2000ToItrs>,
     .earthOrientation = true},
    {.kind = EConversion::ItrsToJ2000,
     .name = "itrs-to-j2000",
     .description = "ITRS to mean J2000 (as itrs-to-gcrs, then the frame bias)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "ITRS → J2000",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::ItrsToJ2000>,
     .earthOrientation = true},
    {.kind = EConversion::TemeToItrs,
     .name = "teme-to-itrs",
     .description = "TEME (the frame of SGP4's output) to ITRS (GMST82, polar motion, UTC)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "TEME → ITRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::TemeToItrs>,
     .earthOrientation = true},
    {.kind = EConversion::ItrsToTeme,
     .name = "itrs-to-teme",
     .description = "ITRS to TEME (polar motion, GMST82, UTC)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "ITRS → TEME",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::ItrsToTeme>,
     .earthOrientation = true},
    {.kind = EConversion::TemeToGcrs,
     .name = "teme-to-gcrs",
     .description = "TEME to GCRS (through the ITRS, UTC)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "TEME → GCRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::TemeToGcrs>,
     .earthOrientation = true},
    {.kind = EConversion::GcrsToTeme,
     .name = "gcrs-to-teme",
     .description = "GCRS to TEME (through the ITRS, UTC)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "GCRS → TEME",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::GcrsToTeme>,
     .earthOrientation = true},
    {.kind = EConversion::GcrsToCirs,
     .name = "gcrs-to-cirs",
     .description = "GCRS to CIRS, the celestial intermediate frame (IAU 2006/2000A CIP and CIO, with dX, dY)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "GCRS → CIRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::GcrsToCirs>,
     .earthOrientation = true},
    {.kind = EConversion::CirsToGcrs,
     .name = "cirs-to-gcrs",
     .description = "CIRS to GCRS (IAU 2006/2000A CIP and CIO, with dX, dY)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "CIRS → GCRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::CirsToGcrs>,
     .earthOrientation = true},
    {.kind = EConversion::GcrsToTirs,
     .name = "gcrs-to-tirs",
     .description = "GCRS to TIRS, the terrestrial intermediate frame (as gcrs-to-itrs without the polar motion)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "GCRS → TIRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::GcrsToTirs>,
     .earthOrientation = true},
    {.kind = EConversion::TirsToGcrs,
     .name = "tirs-to-gcrs",
     .description = "TIRS to GCRS (as itrs-to-gcrs without the polar motion)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "TIRS → GCRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::TirsToGcrs>,
     .earthOrientation = true},
    {.kind = EConversion::ItrsToCirs,
     .name = "itrs-to-cirs",
     .description = "ITRS to CIRS (polar motion, Earth rotation angle)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "ITRS → CIRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::ItrsToCirs>,
     .earthOrientation = true},
    {.kind = EConversion::CirsToItrs,
     .name = "cirs-to-itrs",
     .description = "CIRS to ITRS (Earth rotation angle, polar motion)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "CIRS → ITRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::CirsToItrs>,
     .earthOrientation = true},
    {.kind = EConversion::ItrsToTirs,
     .name = "itrs-to-tirs",
     .description = "ITRS to TIRS (the polar motion alone)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "ITRS → TIRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::ItrsToTirs>,
     .earthOrientation = true},
    {.kind = EConversion::TirsToItrs,
     .name = "tirs-to-itrs",
     .description = "TIRS to ITRS (the polar motion alone)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "TIRS → ITRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::TirsToItrs>,
     .earthOrientation = true},
    {.kind = EConversion::GcrsToTod,
     .name = "gcrs-to-tod",
     .description = "GCRS to the true equator and equinox of date (IAU 2006/2000A precession-nutation, with dX, dY)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "GCRS → TOD",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::GcrsToTod>,
     .earthOrientation = true},
    {.kind = EConversion::TodToGcrs,
     .name = "tod-to-gcrs",
     .description = "true equator and equinox of date to GCRS (IAU 2006/2000A precession-nutation, with dX, dY)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "TOD → GCRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::TodToGcrs>,
     .earthOrientation = true},
    {.kind = EConversion::ItrsToTod,
     .name = "itrs-to-tod",
     .description = "ITRS to the true equator and equinox of date (polar motion, Greenwich apparent sidereal time)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "ITRS → TOD",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::ItrsToTod>,
     .earthOrientation = true},
    {.kind = EConversion::TodToItrs,
     .name = "tod-to-itrs",
     .description = "true equator and equinox of date to ITRS (Greenwich apparent sidereal time, polar motion)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "TOD → ITRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::TodToItrs>,
     .earthOrientation = true},
    {.kind = EConversion::GcrsToMod,
     .name = "gcrs-to-mod",
     .description = "GCRS to the mean equator and equinox of date (IAU 2006 bias-precession)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "GCRS → MOD",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::GcrsToMod>,
     .earthOrientation = true,
     .earthOrientationForUt1Only = true},
    {.kind = EConversion::ModToGcrs,
     .name = "mod-to-gcrs",
     .description = "mean equator and equinox of date to GCRS (IAU 2006 bias-precession)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "MOD → GCRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::ModToGcrs>,
     .earthOrientation = true,
     .earthOrientationForUt1Only = true},
    {.kind = EConversion::ItrsToMod,
     .name = "itrs-to-mod",
     .description = "ITRS to the mean equator and equinox of date (as itrs-to-gcrs, then the bias-precession)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "ITRS → MOD",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::ItrsToMod>,
     .earthOrientation = true},
    {.kind = EConversion::ModToItrs,
     .name = "mod-to-itrs",
     .description = "mean equator and equinox of date to ITRS (the bias-precession, then as gcrs-to-itrs)",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kStateColumns,
     .windowDecimals = kOtherFrameDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "MOD → ITRS",
     .ownFrames = nullptr,
     .iauFrames = IauFramesState<&iau::TIauFrames::ModToItrs>,
     .earthOrientation = true},
    {.kind = EConversion::J2000ModelDifference,
     .name = "j2000-model-difference",
     .description = "a J2000 state in the program's Greenwich rotating frame (ГВСК, the date as UT1), in the ITRS "
                    "(the date as UTC), and the distance between them in m and m/s",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kStateColumns,
     .results = kModelDifferenceColumns,
     .windowDecimals = kModelDifferenceDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "J2000 → ГВСК и ITRS, их разность",
     .ownFrames = nullptr,
     .iauFrames = J2000ModelDifference,
     .earthOrientation = true},
    {.kind = EConversion::ItrsToGeodetic,
     .name = "itrs-to-geodetic",
     .description = "ITRS position to WGS 84 geodetic latitude, longitude (deg) and height (km); a velocity after "
                    "the position is passed over",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kPositionColumns,
     .results = kPlaceColumns,
     .windowDecimals = kGeodeticDecimals,
     .ignoredAfter = kVelocityColumns,
     .windowCaption = "ITRS → широта, долгота, высота WGS 84",
     .ownFrames = nullptr,
     .iauFrames = ItrsToGeodetic,
     .earthOrientation = false},
    {.kind = EConversion::GeodeticToItrs,
     .name = "geodetic-to-itrs",
     .description = "WGS 84 geodetic latitude, longitude (deg) and height (km) to the ITRS position",
     .usesDate = true,
     .usesSinceFreeze = false,
     .typed = kPlaceColumns,
     .results = kPositionColumns,
     .windowDecimals = kPositionDecimals,
     .ignoredAfter = kNoColumns,
     .windowCaption = "широта, долгота, высота WGS 84 → ITRS",
     .ownFrames = nullptr,
     .iauFrames = GeodeticToItrs,
     .earthOrientation = false},
}};

// The table is indexed by the enumeration, one entry each; a result row
// fits TRowResult. (That each entry is converted one way, a test checks:
// function pointers do not compare in a constant expression under the
// sanitizers.)
constexpr bool TableInOrder() {
  for (std::size_t k = 0; k < kConversions.size(); ++k) {
    const TConversionInfo& c = kConversions[k];
    if (static_cast<std::size_t>(c.kind) != k) return false;
    if (c.results.size() > kMaxResults || c.windowDecimals.size() != c.results.size()) return false;
  }
  return true;
}
static_assert(TableInOrder());

// One frame's spellings: the transliteration, the caption in capitals and in
// small letters (UTF-8).
struct TFrameSpelling {
  std::string_view latin;
  std::string_view capital;
  std::string_view small;
};

constexpr std::array<TFrameSpelling, 11> kFrames{{
    {"ask", "АСК", "аск"},
    {"j2000", "J2000", "j2000"},
    {"gvsk", "ГВСК", "гвск"},
    {"gisk", "ГИСК", "гиск"},
    {"gcrs", "GCRS", "gcrs"},
    {"itrs", "ITRS", "itrs"},
    {"teme", "TEME", "teme"},
    {"cirs", "CIRS", "cirs"},
    {"tirs", "TIRS", "tirs"},
    {"tod", "TOD", "tod"},
    {"mod", "MOD", "mod"},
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

std::vector<TColumn> TypedColumns(EConversion kind, const conversions::TInputModes& modes) {
  const TConversionInfo& info = Info(kind);
  std::vector<TColumn> columns(info.typed.begin(), info.typed.end());
  if (kind == EConversion::ElementsToState) {
    const auto& e = kElementColumns;  // A e i omega niu w Ha Hp Eniu u
    if (!modes.axis) columns[0] = e[6], columns[1] = e[7];
    if (!modes.trueAnomaly) columns[4] = e[8];
    if (!modes.fromPerigee) columns[5] = e[9];
  }
  return columns;
}

bool UsesEarthOrientation(EConversion kind) { return Info(kind).earthOrientation; }

bool EarthOrientationApplies(EConversion kind, iau::ETimeScale scale) {
  const TConversionInfo& info = Info(kind);
  return info.earthOrientation && (!info.earthOrientationForUt1Only || scale == iau::ETimeScale::Ut1);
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
