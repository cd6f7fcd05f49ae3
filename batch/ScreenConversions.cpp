#include "batch/ScreenConversions.h"

#include "frames/Frames.h"
#include "matem/Constants.h"
#include "matem/Kepler.h"
#include "matem/Sidereal.h"
#include "fault/FloatFault.h"

#include <cmath>

namespace batch {

namespace {

// The handlers read a position field and multiply it by 1000; a value near
// the top of the double range leaves it there, the overflow fault.
double Metres(double km) {
  const double metres = km * matem::kMetresPerKm;
  if (std::isinf(metres)) throw fault::EFloatFault(fault::FaultKind::Overflow, "координата в метрах вне диапазона чисел");
  return metres;
}

matem::TStateVector ToMetres(const TScreenState& s) { return {{Metres(s[0]), Metres(s[1]), Metres(s[2])}, {s[3], s[4], s[5]}}; }

// ... and write a position multiplied by 0.001.
TScreenState ToScreen(const matem::TStateVector& s) {
  return {s.r.x * matem::kKmPerMetre, s.r.y * matem::kKmPerMetre, s.r.z * matem::kKmPerMetre,
          s.v.x, s.v.y, s.v.z};
}

}  // namespace

TJulianOnScreen JulianDateOnScreen(matem::TCalendarTime date) {
  matem::RequireJulianDateRange(date);
  const double jd = matem::JulianDate0(date);
  return {jd, matem::CenturiesSinceJ2000(jd)};
}

std::array<double, 10> StateToElementsOnScreen(const TScreenState& absolute, double earthRadiusKm) {
  const matem::TStateVector s = ToMetres(absolute);
  const matem::TOrbitElements el = matem::StateToElements(s.r, s.v);
  return {el.A * matem::kKmPerMetre,
          el.e,
          el.i / matem::kRadPerDeg,
          el.omega / matem::kRadPerDeg,
          el.niu / matem::kRadPerDeg,
          el.w / matem::kRadPerDeg,
          el.Ra * matem::kKmPerMetre - earthRadiusKm,
          el.Rp * matem::kKmPerMetre - earthRadiusKm,
          el.Eniu / matem::kRadPerDeg,
          el.u / matem::kRadPerDeg};
}

TScreenState ElementsToStateOnScreen(const TInputModes& modes, double earthRadiusKm, const TTypedElements& typed) {
  const TCompletedElements completed = CompleteElements(modes, earthRadiusKm, typed);
  return ToScreen(matem::ElementsToState(ElementsForState(completed, typed.i, typed.omega)));
}

matem::TMatrix PrecessionNutationOnScreen(matem::TCalendarTime date) {
  return frames::PrecessionNutationOfDate(date);
}

TScreenState AbsoluteToJ2000OnScreen(const matem::TMatrix& pn, const TScreenState& absolute) {
  return ToScreen(frames::AbsoluteToJ2000(pn, ToMetres(absolute)));
}

TScreenState J2000ToAbsoluteOnScreen(const matem::TMatrix& pn, const TScreenState& j2000) {
  return ToScreen(frames::J2000ToAbsolute(pn, ToMetres(j2000)));
}

std::array<double, 9> AbsoluteToGreenwichOnScreen(matem::TCalendarTime date, const TScreenState& absolute,
                                                  double earthRadiusKm) {
  const matem::TStateVector g = frames::AbsoluteToGreenwich(frames::SiderealAngleOfDate(date), ToMetres(absolute));
  const TScreenState shown = ToScreen(g);
  // From the Greenwich position in metres, not from the rounded fields.
  const frames::TSphericalPosition sphere = frames::SphericalPosition(g.r);
  return {shown[0],
          shown[1],
          shown[2],
          shown[3],
          shown[4],
          shown[5],
          sphere.latitude * matem::kDegPerRad,
          sphere.longitude * matem::kDegPerRad,
          frames::HeightOverSphere(sphere.rho, earthRadiusKm)};
}

TScreenState GreenwichToAbsoluteOnScreen(matem::TCalendarTime date, const TScreenState& greenwich) {
  return ToScreen(frames::GreenwichToAbsolute(frames::SiderealAngleOfDate(date), ToMetres(greenwich)));
}

TScreenState AbsoluteToFrozenOnScreen(matem::TCalendarTime date, double sinceFreezing, const TScreenState& absolute) {
  return ToScreen(frames::AbsoluteToFrozen(frames::SiderealAngleOfDate(date), sinceFreezing, ToMetres(absolute)));
}

TScreenState FrozenToAbsoluteOnScreen(matem::TCalendarTime date, double sinceFreezing, const TScreenState& frozen) {
  return ToScreen(frames::FrozenToAbsolute(frames::SiderealAngleOfDate(date), sinceFreezing, ToMetres(frozen)));
}

}  // namespace batch
