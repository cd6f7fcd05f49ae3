#pragma once
// The states of an orbit data message in another frame and time system, by
// the row conversions: each state goes through the table's conversions
// (rows/Conversion.cpp) with the run's Earth orientation data and the
// message's TIME_SYSTEM as the time scale the dates are read in, so that a
// converted state is, to the bit, what `orbconv-batch X-to-Y --time-scale TS`
// gives for the same row. A pair of frames with no conversion of its own in
// the table goes through the GCRS: two row conversions, chained.
//
// The rows' units are km and m/s; a message's km and km/s. A state is
// given here in the message's units and comes back in the rows' (as they
// would print it); the writer of a message divides the velocity by 1000.
//
// An OMM's mean elements give the state of SGP4 at the epoch, in TEME, by the
// kernel the element-set rows propagate with (rows/TleState.h).
//
// No Qt here.

#include "iau/EarthOrientation.h"
#include "iau/ScaleDates.h"
#include "matem/JulianDate.h"
#include "odm/FrameMapping.h"
#include "odm/Message.h"
#include "rows/CheckedConversion.h"
#include "rows/Conversion.h"
#include "rows/IauConverter.h"
#include "rows/RowValues.h"
#include "sgp4/MeanElements.h"
#include "sgp4/Sgp4Fault.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rows {

// The row conversions that take a state of `from` to `to`, in order: none
// for the same frame, one where the table has it, else two through the GCRS.
std::vector<EConversion> ConversionPath(odm::EFrame from, odm::EFrame to);

// The frame as orbconv-batch's conversions name it ("j2000", "gcrs", "itrs",
// "teme", "tod", "mod").
std::string_view RowFrameName(odm::EFrame frame);

// The time scale of a message's TIME_SYSTEM as the IAU rows read dates in.
iau::ETimeScale RowTimeScale(odm::ETimeScale scale);

// The standard's name of a time scale ("UTC", "TT" ...), and back.
std::string_view TimeSystemName(odm::ETimeScale scale);
std::optional<odm::ETimeScale> TimeSystemNamed(std::string_view name);

// The program's frame of a REF_FRAME name (EME2000, GCRF, ICRF, ITRF2000 ...
// ITRF2020, TEME, TOD, MOD), as odm::MapFrame maps a message's.
std::optional<odm::EFrame> FrameNamed(std::string_view name);

// The epoch of a message (calendar or day of year, with or without `Z`) as
// a calendar date `YYYY-MM-DDThh:mm:ss[.fff]`, as the rows write and read
// their dates; nothing for a text that is not an epoch.
std::optional<std::string> CalendarEpochText(std::string_view epoch);
// That date as the rows read it (rows/IsoDate.h).
std::optional<matem::TCalendarTime> EpochCalendar(std::string_view epoch);

// The decimals of the second in an epoch's text.
int SecondDecimals(std::string_view epoch);

// The epoch, read in `from`, as the same instant in `to`, in the form of the
// text it was given in (calendar or day of year, a trailing `Z` kept). Its
// second keeps the decimals it had, and takes at least 3 where TT's 32.184 s
// enter and at least 6 where UT1 or UTC before 1972 do (their offsets are not
// whole milliseconds). Unchanged when `from` is `to`. Throws iau::TIauError
// (or ERowRefused) where the instant cannot be taken, as the rows would.
std::string EpochInScale(std::string_view epoch, odm::ETimeScale from, odm::ETimeScale to,
                         const iau::TEarthOrientation& eop);

// A message's km/s are the rows' m/s with the decimal point moved by this.
inline constexpr int kMetresPerKmPower = 3;

// The text of a converted state's value `k` (x y z in km, vx vy vz in m/s)
// as a message writes it: the shortest text of km, and of m/s with its
// decimal point moved to km/s, so that the message's digits are the row's.
std::string StateText(std::size_t k, double value);
// The same into `out`, keeping its room (a line of an ephemeris after another).
void StateTextInto(std::string& out, std::size_t k, double value);

// One state of a message converted to another frame, through the row
// conversions. A converter belongs to one thread.
class TOdmStateConverter {
public:
  TOdmStateConverter(odm::TFrameAndScale from, odm::EFrame to, const iau::TEarthOrientation& eop);

  // `state` in km and m/s at `date` (read in the message's time scale), as
  // a row of the message's texts reads them (the velocities' decimal point
  // moved: text::ReadScaledNumber with kMetresPerKmPower);
  // the result in km and m/s into `out`, or why a row conversion refused or
  // failed it (FailedConversion() names the conversion).
  std::optional<TConversionFailure> Convert(const matem::TCalendarTime& date, const std::array<double, 6>& state,
                                            std::array<double, 6>& out);

  // No conversion: the frames are the same.
  bool Identity() const { return converters_.empty(); }
  const std::vector<EConversion>& Path() const { return path_; }
  EConversion FailedConversion() const { return failed_; }
  // The notices the states converted so far rest on (EIauNotice bits).
  unsigned Notices() const;

private:
  std::vector<EConversion> path_;
  std::vector<std::unique_ptr<TIauConverter>> converters_;
  EConversion failed_ = EConversion::JulianDate;
};

// SGP4's TEME state of mean elements at their epoch, km and km/s; the fault
// of a set SGP4 refuses or one decayed at its epoch.
struct TSgp4EpochState {
  std::array<double, 6> teme{};
  sgp4::ESgp4Fault fault = sgp4::ESgp4Fault::None;
};
TSgp4EpochState Sgp4StateAtEpoch(const sgp4::TMeanElements& elements);

// The keywords of a message whose values are epochs of its TIME_SYSTEM (the
// header's CREATION_DATE is always UTC and not among them).
bool IsTimeSystemEpoch(std::string_view keyword);

// A state's value as a message writes it: the shortest text that reads back
// to the double (km, or km/s after the rows' m/s are divided by 1000).
std::string StateValueText(double value);

// What a message is converted to: the frame by its standard's name (written
// as REF_FRAME) and the time system (none: the message's own).
struct TOdmTarget {
  odm::EFrame frame = odm::EFrame::Gcrs;
  std::string frameName = "GCRF";
  std::optional<odm::ETimeScale> scale;
};

// `keyword` of `block` set to `value`: in its place when given, else
// where the standard's order of the block's keywords in `type` puts it.
void SetEntry(odm::TBlock& block, odm::EMessage type, std::string_view keyword, std::string value);

// The epochs of `block` (IsTimeSystemEpoch) moved from one time system to
// another (EpochInScale).
void MoveEpochs(odm::TBlock& block, odm::ETimeScale from, odm::ETimeScale to, const iau::TEarthOrientation& eop);

// A metadata block for the target: REF_FRAME and TIME_SYSTEM set, its
// epochs moved, REF_FRAME_EPOCH left out when the frame changes (it was the
// old frame's).
odm::TBlock TargetMetadata(const odm::TBlock& metadata, odm::EMessage type, const TOdmTarget& target,
                           odm::ETimeScale from, const iau::TEarthOrientation& eop);

// A covariance matrix given in the message's frame (no COV_REF_FRAME), when
// the states leave that frame: COV_REF_FRAME names it, so that the matrix
// keeps its meaning (it is not turned into the new frame). True when it was
// added.
bool KeepCovarianceFrame(odm::TBlock& matrix, odm::EMessage type, const std::string& oldFrame);

// Why a message's state could not be converted: at `line`, SGP4's fault or
// a row conversion's failure.
struct TOdmStateFailure {
  int line = 0;
  sgp4::ESgp4Fault sgp4 = sgp4::ESgp4Fault::None;
  EConversion conversion = EConversion::JulianDate;
  TConversionFailure failure;
};

// An OPM or an OMM converted: an OPM (an OMM's state is SGP4's at its
// epoch), the state as the rows give it (the date in the target's time
// system, km and m/s), the blocks left out (the Keplerian elements of an
// OPM whose frame changes, the mean elements' TLE parameters) with their
// lines, and the notices the state rests on.
struct TConvertedState {
  odm::TMessage message;
  std::string rowDate;
  std::array<double, 6> rowState{};
  std::vector<std::pair<odm::EBlock, int>> leftOut;
  std::vector<int> covarianceLabelled;  // the lines of the matrices that were given COV_REF_FRAME
  std::optional<TOdmStateFailure> failure;
  unsigned notices = 0;
};

// Throws odm::TOdmError for the message's frame, centre or time system, or
// an OMM's elements SGP4 cannot take; iau::TIauError or ERowRefused for an
// epoch that cannot be moved to the target's time system.
TConvertedState ConvertStateMessage(const odm::TMessage& message, const TOdmTarget& target,
                                    const iau::TEarthOrientation& eop, const std::string& file);

}  // namespace rows
