#pragma once
// One row's conversion by the IAU 2006/2000A frames (iau/): the typed state in
// screen units (km, m/s), the date as UTC, the Earth orientation of the run,
// as the conversion's entry of the table (rows/Conversion.cpp) says.
//
// A converter belongs to one thread: it keeps its own iau::TIauFrames (the
// CIP's interpolation nodes, the leap seconds of the day).

#include "iau/EarthOrientation.h"
#include "iau/IauFrames.h"
#include "iau/ScaleDates.h"
#include "rows/CheckedConversion.h"
#include "rows/Conversion.h"
#include "rows/DayCache.h"
#include "rows/RowValues.h"

#include <cstddef>
#include <exception>
#include <array>
#include <memory>
#include <optional>
#include <utility>

namespace rows {

// What a result rests on besides its inputs, which a front end says once
// per run: bits of TIauConverter::Notices().
enum EIauNotice : unsigned {
  kNoticeZeroEop = 1u << 0,            // no Earth orientation data given
  kNoticeLeapSecondsUnsure = 1u << 1,  // a date past the reach of ERFA's leap-second table
  kNoticeNoPoleOffsets = 1u << 2,      // the file gives no dX, dY for a date (finals.all, predictions)
  kNoticePredictions = 1u << 3,        // a date past the file's last observed day: its values are predictions
};

// Every notice, in the order front ends say them.
inline constexpr EIauNotice kIauNotices[] = {kNoticeZeroEop, kNoticeLeapSecondsUnsure, kNoticeNoPoleOffsets,
                                             kNoticePredictions};

class TIauConverter {
public:
  TIauConverter(EConversion conversion, const iau::TEarthOrientation& eop,
                iau::ETimeScale timeScale = iau::ETimeScale::Utc);

  // Writes the result columns into `out` and returns how many. Throws
  // ERowRefused for a row this converter refuses (a date before 1960 or
  // outside the data, a second 60 without a leap second, a value beyond the
  // double range in metres), iau::TIauError for one iau/ refuses, and, for
  // j2000-model-difference, what the program's own conversions throw.
  std::size_t Convert(const TRowInput& row, TRowResult& out) { return convert_(*this, row, out); }

  // The notices the rows converted so far rest on (EIauNotice bits).
  unsigned Notices() const { return notices_; }

  // What the implementations take besides the row: the instant of a date
  // (read in the converter's time scale) as UTC, checked against the data and noted for the notices; the frames;
  // the precession-nutation of the program's own frames, for comparisons.
  iau::TUtc Utc(const matem::TCalendarTime& date);
  iau::TIauFrames& Frames() { return frames_; }
  TDayCache& Days();

private:
  void NoteDay(iau::TUtc utc);
  iau::TUtc UtcOfScaleDate(const matem::TCalendarTime& date);
  void RefuseOutsideData(double mjd) const;

  TIauFramesConversion convert_;
  iau::TIauFrames frames_;
  std::unique_ptr<TDayCache> days_;  // made when first asked for
  iau::ETimeScale timeScale_;
  bool eopApplies_;             // the results rest on the Earth orientation data (rows::EarthOrientationApplies)
  iau::TUtcCalendar calendar_;  // the UTC dates of the last day
  unsigned notices_ = 0;
  double noticeDay_ = -1.0;  // the UTC day (JD at 0h) whose notices are noted
  // The last day of the file's observed values, when predictions follow it.
  std::optional<int> lastObservedMjd_;
};

// The row's state in SI units; ERowRefused for a position beyond the double
// range once in metres.
iau::TState StateInMetres(const std::array<double, kStateValues>& values);

// A state's values in screen units (km, m/s) into `out` from `at` on; the
// index after them.
std::size_t PutState(const iau::TState& state, TRowResult& out, std::size_t at = 0);

// A row's fate as ConvertChecked decides it for the program's own
// conversions (rows/CheckedConversion.h); a row the IAU frames cannot take
// fails as Refused, with the reason in `refusal`.
std::optional<TConversionFailure> ConvertChecked(TIauConverter& converter, const TRowInput& input, TRowResult& result,
                                                 std::size_t& count);

}  // namespace rows
