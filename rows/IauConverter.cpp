#include "rows/IauConverter.h"

#include "iau/IauError.h"

#include <cmath>

namespace rows {

namespace {

constexpr double kMetresPerKm = 1000.0;
constexpr double kFirstUtcYear = 1960.0;

TRowRefusal Refusal(ERowRefusal reason) {
  TRowRefusal refusal;
  refusal.reason = reason;
  return refusal;
}

}  // namespace

iau::TState StateInMetres(const std::array<double, kStateValues>& v) {
  const iau::TState s{{v[0] * kMetresPerKm, v[1] * kMetresPerKm, v[2] * kMetresPerKm}, {v[3], v[4], v[5]}};
  for (const double x : s.r)
    if (!std::isfinite(x)) throw ERowRefused(Refusal(ERowRefusal::PositionBeyondDouble));
  return s;
}

std::size_t PutState(const iau::TState& s, TRowResult& out, std::size_t at) {
  for (std::size_t k = 0; k < 3; ++k) {
    out[at + k] = s.r[k] / kMetresPerKm;
    out[at + 3 + k] = s.v[k];
  }
  return at + kStateValues;
}

// Data that do not apply to the results are left out: no date is refused
// for lying outside them, and none of their notices is given.
TIauConverter::TIauConverter(EConversion conversion, const iau::TEarthOrientation& eop, iau::ETimeScale timeScale)
    : convert_(Info(conversion).iauFrames),
      frames_(EarthOrientationApplies(conversion, timeScale) ? eop : iau::TEarthOrientation::Zero()),
      timeScale_(timeScale),
      eopApplies_(EarthOrientationApplies(conversion, timeScale)) {
  if (const iau::TEopTable* table = frames_.EarthOrientation().Table(); table && table->FirstPredictedMjd())
    lastObservedMjd_ = *table->FirstPredictedMjd() - 1;
}

TDayCache& TIauConverter::Days() {
  if (!days_) days_ = std::make_unique<TDayCache>();
  return *days_;
}

iau::TUtc TIauConverter::UtcOfScaleDate(const matem::TCalendarTime& date) {
  const int year = static_cast<int>(date.year), month = static_cast<int>(date.month), day = static_cast<int>(date.day),
            hour = static_cast<int>(date.hour), minute = static_cast<int>(date.minute);
  if (timeScale_ == iau::ETimeScale::Utc) {
    try {
      return calendar_.At(year, month, day, hour, minute, date.second);
    } catch (const iau::TIauError&) {
      // A date reader has checked every field; what is left is a second 60
      // on a day that ends without a leap second. A date typed in a window's
      // fields may hold any second: past 61, ERFA's reason stands.
      constexpr double kLeapSecondEnd = 61.0;
      if (date.second >= 60.0 && date.second < kLeapSecondEnd) throw ERowRefused(Refusal(ERowRefusal::NoLeapSecond));
      throw;
    }
  }
  const iau::TJulianDate typed = iau::JulianDateInScale(timeScale_, year, month, day, hour, minute, date.second);
  // UT1 looks dUT1 up near the typed date: one outside the file is refused
  // as a UTC date outside it is, not by the table's own error.
  if (timeScale_ == iau::ETimeScale::Ut1) RefuseOutsideData((typed.jd1 - 2400000.5) + typed.jd2);
  return iau::UtcOfDate(timeScale_, typed, frames_.EarthOrientation());
}

void TIauConverter::RefuseOutsideData(double mjd) const {
  const iau::TEopTable* table = frames_.EarthOrientation().Table();
  if (!table || (mjd >= table->FirstMjd() && mjd <= table->LastMjd())) return;
  TRowRefusal refusal = Refusal(ERowRefusal::OutsideEopData);
  refusal.source = table->Source();
  refusal.mjd = mjd;
  refusal.firstMjd = table->FirstMjd();
  refusal.lastMjd = table->LastMjd();
  throw ERowRefused(std::move(refusal));
}

iau::TUtc TIauConverter::Utc(const matem::TCalendarTime& date) {
  if (!(date.year >= kFirstUtcYear)) {
    TRowRefusal refusal = Refusal(ERowRefusal::UtcBeforeItsStart);
    refusal.year = date.year;
    throw ERowRefused(std::move(refusal));
  }
  const iau::TUtc utc = UtcOfScaleDate(date);
  const double mjd = iau::ModifiedJulianDate(utc);
  RefuseOutsideData(mjd);
  // Past the last observed day the interpolation takes a predicted day.
  if (lastObservedMjd_ && mjd > *lastObservedMjd_) notices_ |= kNoticePredictions;
  NoteDay(utc);
  return utc;
}

void TIauConverter::NoteDay(iau::TUtc utc) {
  const double day = utc.jd.jd1 + std::floor(utc.jd.jd2);
  if (day == noticeDay_) return;
  noticeDay_ = day;
  const iau::TEarthOrientation& eop = frames_.EarthOrientation();
  if (eopApplies_ && eop.ZeroAssumed()) notices_ |= kNoticeZeroEop;
  // Whether the leap-second table is unsure of the day depends on the day
  // alone: the last day any converter of this thread noted serves the next
  // that meets it.
  thread_local double lastDay = -1.0;
  thread_local bool lastUnsure = false;
  if (day != lastDay) {
    lastUnsure = iau::TimeScalesOf(utc, 0.0).leapSecondsUnsure;
    lastDay = day;
  }
  if (lastUnsure) notices_ |= kNoticeLeapSecondsUnsure;
  if (const iau::TEopTable* table = eop.Table(); table && !table->HasPoleOffsetsAt(utc))
    notices_ |= kNoticeNoPoleOffsets;
}

std::optional<TConversionFailure> ConvertChecked(TIauConverter& converter, const TRowInput& input, TRowResult& result,
                                                 std::size_t& count) {
  try {
    return CheckedBy([&] { return converter.Convert(input, result); }, result, count);
  } catch (const iau::TIauError& error) {
    TConversionFailure failure;
    failure.kind = TConversionFailure::EKind::Refused;
    failure.refusal.iauReason = error.Reason();
    return failure;
  }
}

}  // namespace rows
