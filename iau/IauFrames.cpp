#include "iau/IauFrames.h"

#include "iau/FrameBias.h"
#include "iau/IauError.h"

#include <cmath>

#include <utility>

namespace iau {

TIauFrames::TIauFrames(TEarthOrientation eop, TCipMethod method) : eop_(std::move(eop)), method_(method) {}

TCip TIauFrames::CipAt(TJulianDate tt) { return method_ == TCipMethod::Interpolated ? cip_.At(tt) : CipFromSeries(tt); }

TTimeScales TIauFrames::TimesAt(TUtc utc) const { return TimeScalesOf(utc, eop_.At(utc).dut1); }

namespace {

// A NaN or an infinity would come out as a silent NaN in every component.
const TState& Finite(const TState& s) {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(s.r[i]) || !std::isfinite(s.v[i])) throw TIauError({EIauReason::StateNotFinite, {}});
  return s;
}

}  // namespace

TEarthRotation TIauFrames::EarthRotationAt(TUtc utc) {
  const TEopValues eop = eop_.At(utc);
  const TTimeScales t = times_.At(utc, eop.dut1);
  return EarthRotationOf(t, eop, CipAt(t.tt));
}

TTemeRotation TIauFrames::TemeRotationAt(TUtc utc) {
  const TEopValues eop = eop_.At(utc);
  return TemeRotationOf(times_.At(utc, eop.dut1), eop);
}

TState TIauFrames::GcrsToItrs(TUtc utc, const TState& gcrs) {
  return iau::GcrsToItrs(EarthRotationAt(utc), Finite(gcrs));
}
TState TIauFrames::ItrsToGcrs(TUtc utc, const TState& itrs) {
  return iau::ItrsToGcrs(EarthRotationAt(utc), Finite(itrs));
}
TState TIauFrames::J2000ToItrs(TUtc utc, const TState& j2000) { return GcrsToItrs(utc, J2000ToGcrs(j2000)); }
TState TIauFrames::ItrsToJ2000(TUtc utc, const TState& itrs) { return GcrsToJ2000(ItrsToGcrs(utc, itrs)); }
TState TIauFrames::TemeToItrs(TUtc utc, const TState& teme) {
  return iau::TemeToItrs(TemeRotationAt(utc), Finite(teme));
}
TState TIauFrames::ItrsToTeme(TUtc utc, const TState& itrs) {
  return iau::ItrsToTeme(TemeRotationAt(utc), Finite(itrs));
}
TState TIauFrames::TemeToGcrs(TUtc utc, const TState& teme) { return ItrsToGcrs(utc, TemeToItrs(utc, teme)); }
TState TIauFrames::GcrsToTeme(TUtc utc, const TState& gcrs) { return ItrsToTeme(utc, GcrsToItrs(utc, gcrs)); }

std::vector<std::string> TIauFrames::NoticesAt(TUtc utc) const {
  std::vector<std::string> notices;
  if (eop_.ZeroAssumed()) notices.emplace_back(kZeroEopNotice);
  if (TimesAt(utc).leapSecondsUnsure)
    notices.emplace_back("the date lies more than five years past the last year of ERFA's leap-second table: "
                         "a leap second announced since would be missing from TT");
  if (const TEopTable* table = eop_.Table(); table && !table->HasPoleOffsetsAt(utc))
    notices.emplace_back(table->Source() +
                         " gives no celestial pole offsets dX, dY for the date: they are taken as zero");
  return notices;
}

}  // namespace iau
