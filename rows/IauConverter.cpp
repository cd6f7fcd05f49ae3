#include "rows/IauConverter.h"

#include "conversions/Conversions.h"
#include "iau/FrameBias.h"
#include "iau/IauError.h"

#include <cmath>

namespace rows {

namespace {

constexpr double kMetresPerKm = 1000.0;
constexpr double kFirstUtcYear = 1960.0;

TIauRefusal Refusal(EIauRefusal reason) {
  TIauRefusal refusal;
  refusal.reason = reason;
  return refusal;
}


// The row's state in SI units. A position beyond the double range once in
// metres would come out as an infinity.
iau::TState StateInMetres(const std::array<double, kStateValues>& v) {
  const iau::TState s{{v[0] * kMetresPerKm, v[1] * kMetresPerKm, v[2] * kMetresPerKm}, {v[3], v[4], v[5]}};
  for (const double x : s.r)
    if (!std::isfinite(x)) throw ERowRefused(Refusal(EIauRefusal::PositionBeyondDouble));
  return s;
}

std::size_t Put(const iau::TState& s, TRowResult& out, std::size_t at = 0) {
  for (std::size_t k = 0; k < 3; ++k) {
    out[at + k] = s.r[k] / kMetresPerKm;
    out[at + 3 + k] = s.v[k];
  }
  return at + kStateValues;
}

double Distance(const iau::TVector3& a, const iau::TVector3& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

}  // namespace

TIauConverter::TIauConverter(EConversion conversion, const iau::TEarthOrientation& eop)
    : conversion_(conversion), frames_(eop) {
  if (conversion == EConversion::J2000ModelDifference) days_ = std::make_unique<TDayCache>();
}

iau::TUtc TIauConverter::UtcOf(const matem::TCalendarTime& date) {
  if (!(date.year >= kFirstUtcYear)) {
    TIauRefusal refusal = Refusal(EIauRefusal::UtcBeforeItsStart);
    refusal.year = date.year;
    throw ERowRefused(std::move(refusal));
  }
  iau::TUtc utc;
  try {
    utc = iau::UtcFromCalendar(static_cast<int>(date.year), static_cast<int>(date.month), static_cast<int>(date.day),
                               static_cast<int>(date.hour), static_cast<int>(date.minute), date.second);
  } catch (const iau::TIauError&) {
    // The date reader has checked every field; what is left is a second 60
    // on a day that ends without a leap second.
    if (date.second >= 60.0) throw ERowRefused(Refusal(EIauRefusal::NoLeapSecond));
    throw;
  }
  if (const iau::TEopTable* table = frames_.EarthOrientation().Table()) {
    const double mjd = iau::ModifiedJulianDate(utc);
    if (!(mjd >= table->FirstMjd() && mjd <= table->LastMjd())) {
      TIauRefusal refusal = Refusal(EIauRefusal::OutsideEopData);
      refusal.source = table->Source();
      refusal.mjd = mjd;
      refusal.firstMjd = table->FirstMjd();
      refusal.lastMjd = table->LastMjd();
      throw ERowRefused(std::move(refusal));
    }
  }
  NoteDay(utc);
  return utc;
}

void TIauConverter::NoteDay(iau::TUtc utc) {
  const double day = utc.jd.jd1 + std::floor(utc.jd.jd2);
  if (day == noticeDay_) return;
  noticeDay_ = day;
  const iau::TEarthOrientation& eop = frames_.EarthOrientation();
  if (eop.ZeroAssumed()) notices_ |= kNoticeZeroEop;
  if (iau::TimeScalesOf(utc, 0.0).leapSecondsUnsure) notices_ |= kNoticeLeapSecondsUnsure;
  if (const iau::TEopTable* table = eop.Table(); table && !table->HasPoleOffsetsAt(utc))
    notices_ |= kNoticeNoPoleOffsets;
}

std::size_t TIauConverter::ModelDifference(const TRowInput& row, iau::TUtc utc, TRowResult& out) {
  using namespace conversions;
  // The program's way, as j2000-to-ask then ask-to-gvsk give it: the
  // precession-nutation of 0h of the day, the sidereal angle of the date
  // taken as UT1.
  const TScreenState absolute = J2000ToAbsolute(days_->Matrix(row.date), StateFromValues(row.values));
  const TScreenState greenwich = AbsoluteToGreenwich(SiderealAngleOfDate(row.date), absolute, 0.0).state;
  const std::array<double, kStateValues> g = ValuesOf(greenwich);
  const iau::TState itrs = frames_.J2000ToItrs(utc, StateInMetres(row.values));
  std::copy(g.begin(), g.end(), out.begin());
  std::size_t at = Put(itrs, out, kStateValues);
  const iau::TVector3 r{g[0] * kMetresPerKm, g[1] * kMetresPerKm, g[2] * kMetresPerKm}, v{g[3], g[4], g[5]};
  out[at++] = Distance(r, itrs.r);
  out[at++] = Distance(v, itrs.v);
  return at;
}

std::size_t TIauConverter::Convert(const TRowInput& row, TRowResult& out) {
  switch (conversion_) {
    case EConversion::J2000ToGcrs: return Put(iau::J2000ToGcrs(StateInMetres(row.values)), out);
    case EConversion::GcrsToJ2000: return Put(iau::GcrsToJ2000(StateInMetres(row.values)), out);
    default: break;
  }
  const iau::TState s = StateInMetres(row.values);
  const iau::TUtc utc = UtcOf(row.date);
  switch (conversion_) {
    case EConversion::GcrsToItrs: return Put(frames_.GcrsToItrs(utc, s), out);
    case EConversion::ItrsToGcrs: return Put(frames_.ItrsToGcrs(utc, s), out);
    case EConversion::J2000ToItrs: return Put(frames_.J2000ToItrs(utc, s), out);
    case EConversion::ItrsToJ2000: return Put(frames_.ItrsToJ2000(utc, s), out);
    case EConversion::TemeToItrs: return Put(frames_.TemeToItrs(utc, s), out);
    case EConversion::ItrsToTeme: return Put(frames_.ItrsToTeme(utc, s), out);
    case EConversion::TemeToGcrs: return Put(frames_.TemeToGcrs(utc, s), out);
    case EConversion::GcrsToTeme: return Put(frames_.GcrsToTeme(utc, s), out);
    case EConversion::J2000ModelDifference: return ModelDifference(row, utc, out);
    default: break;
  }
  return 0;
}

std::optional<TConversionFailure> ConvertChecked(TIauConverter& converter, const TRowInput& input, TRowResult& result,
                                                 std::size_t& count) {
  try {
    return CheckedBy([&] { return converter.Convert(input, result); }, result, count);
  } catch (const ERowRefused& refused) {
    TConversionFailure failure;
    failure.kind = TConversionFailure::EKind::Refused;
    failure.refusal = refused.Refusal();
    return failure;
  } catch (const iau::TIauError& error) {
    TConversionFailure failure;
    failure.kind = TConversionFailure::EKind::Refused;
    failure.refusal.iauReason = error.Reason();
    return failure;
  }
}

}  // namespace rows
