#include "iau/Teme.h"

#include <erfa.h>
#include <erfam.h>

namespace iau {
namespace {

// GMST82 = 24110.54841 s + 8640184.812866 T + 0.093104 T^2 - 6.2e-6 T^3 + UT1
// of the day, T in Julian centuries of UT1 from J2000 (eraGmst82).
constexpr double kB = 8640184.812866;
constexpr double kC = 0.093104;
constexpr double kD = -6.2e-6;
constexpr double kSecondsPerCentury = 36525.0 * 86400.0;
constexpr double kRadPerSecondOfTime = 2.0 * 3.14159265358979323846 / 86400.0;

}  // namespace

double Gmst82Rate(TJulianDate ut1) {
  const double t = ((ut1.jd1 - ERFA_DJ00) + ut1.jd2) / ERFA_DJC;
  return kRadPerSecondOfTime * (1.0 + (kB + (2.0 * kC + 3.0 * kD * t) * t) / kSecondsPerCentury);
}

TTemeRotation TemeRotationOf(const TTimeScales& t, const TEopValues& eop) {
  TTemeRotation e;
  eraIr(e.temeToPef.m);
  eraRz(eraGmst82(t.ut1.jd1, t.ut1.jd2), e.temeToPef.m);
  eraPom00(eop.xp, eop.yp, 0.0, e.pefToItrs.m);
  e.omega = Gmst82Rate(t.ut1) * (1.0 + eop.dut1Rate);
  return e;
}

TState TemeToItrs(const TTemeRotation& rotation, const TState& teme) {
  return IntoTerrestrial(rotation.temeToPef, rotation.omega, rotation.pefToItrs, teme);
}

TState ItrsToTeme(const TTemeRotation& rotation, const TState& itrs) {
  return FromTerrestrial(rotation.temeToPef, rotation.omega, rotation.pefToItrs, itrs);
}

}  // namespace iau
