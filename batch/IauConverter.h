#pragma once
// One row's conversion by today's IAU frames (iau/): the typed state in
// screen units (km, m/s), the date as UTC, the Earth orientation of the run.
//
// Apart from batch::TConverter so that the program's own conversions, and
// the window that converts with them, do not carry ERFA. A converter
// belongs to one thread: it keeps its own iau::TIauFrames (the CIP's
// interpolation nodes, the leap seconds of the day).

#include "batch/CheckedConversion.h"
#include "batch/Conversion.h"
#include "batch/Converter.h"
#include "batch/DayCache.h"
#include "iau/EarthOrientation.h"
#include "iau/IauFrames.h"

#include <cstddef>
#include <memory>

namespace batch {

// What a result rests on besides its inputs, which a front end says once
// per run: bits of TIauConverter::Notices().
enum EIauNotice : unsigned {
  kNoticeZeroEop = 1u << 0,             // no Earth orientation data given
  kNoticeLeapSecondsUnsure = 1u << 1,   // a date past the reach of ERFA's leap-second table
  kNoticeNoPoleOffsets = 1u << 2,       // the file gives no dX, dY for a date (finals.all, predictions)
};

// The text of one notice, in the language of the run's messages.
std::string IauNoticeText(EIauNotice notice);

class TIauConverter {
public:
  TIauConverter(EConversion conversion, const iau::TEarthOrientation& eop);

  // Writes the result columns into `out` and returns how many. Throws
  // iau::TIauError for a row the IAU frames cannot take, its what() the
  // reason (in the run's language where the reason is this converter's
  // own: a date before 1960 or outside the data, a second 60 without a
  // leap second, a value beyond the double range in metres); and, for
  // j2000-model-difference, what the program's own conversions throw.
  std::size_t Convert(const TRowInput& row, TRowResult& out);

  // The notices the rows converted so far rest on (EIauNotice bits).
  unsigned Notices() const { return notices_; }

private:
  iau::TUtc UtcOf(const matem::TCalendarTime& date);
  void NoteDay(iau::TUtc utc);
  std::size_t ModelDifference(const TRowInput& row, iau::TUtc utc, TRowResult& out);

  EConversion conversion_;
  iau::TIauFrames frames_;
  std::unique_ptr<TDayCache> days_;  // j2000-model-difference's precession-nutation of the day
  unsigned notices_ = 0;
  double noticeDay_ = -1.0;  // the UTC day (JD at 0h) whose notices are noted
};

// A row's fate as ConvertChecked decides it for the program's own
// conversions (batch/CheckedConversion.h); a row the IAU frames cannot take
// fails as a Fault with their reason in `refusal`.
std::optional<TConversionFailure> ConvertChecked(TIauConverter& converter, const TRowInput& input, TRowResult& result,
                                                 std::size_t& count);

}  // namespace batch
