#include "iau/EarthRotation.h"

#include <erfa.h>

namespace iau {

TEarthRotation EarthRotationOf(const TTimeScales& t, const TEopValues& eop, const TCip& cip) {
  TEarthRotation e;
  eraC2ixys(cip.X + eop.dX, cip.Y + eop.dY, cip.s, e.gcrsToTirs.m);
  eraRz(eraEra00(t.ut1.jd1, t.ut1.jd2), e.gcrsToTirs.m);
  eraPom00(eop.xp, eop.yp, eraSp00(t.tt.jd1, t.tt.jd2), e.tirsToItrs.m);
  e.omega = kEraRate * (1.0 + eop.dut1Rate);
  return e;
}

TRotation GcrsToItrsMatrix(const TEarthRotation& rotation) {
  return Product(rotation.tirsToItrs, rotation.gcrsToTirs);
}

TState GcrsToItrs(const TEarthRotation& rotation, const TState& gcrs) {
  const TVector3 r = Apply(rotation.gcrsToTirs, gcrs.r);
  const TVector3 v = Minus(Apply(rotation.gcrsToTirs, gcrs.v), SpinAboutZ(rotation.omega, r));
  return {Apply(rotation.tirsToItrs, r), Apply(rotation.tirsToItrs, v)};
}

TState ItrsToGcrs(const TEarthRotation& rotation, const TState& itrs) {
  const TVector3 r = ApplyTransposed(rotation.tirsToItrs, itrs.r);
  const TVector3 v = Plus(ApplyTransposed(rotation.tirsToItrs, itrs.v), SpinAboutZ(rotation.omega, r));
  return {ApplyTransposed(rotation.gcrsToTirs, r), ApplyTransposed(rotation.gcrsToTirs, v)};
}

}  // namespace iau
