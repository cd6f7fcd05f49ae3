#include "conversions/FramePages.h"

#include "frames/Frames.h"
#include "matem/Constants.h"

namespace conversions {

TJulianDate JulianDateOfDay(const matem::TCalendarTime& date) {
  matem::RequireJulianDateRange(date);
  const double jd = matem::JulianDate0(date);
  return {jd, matem::CenturiesSinceJ2000(jd)};
}

matem::TMatrix PrecessionNutationOfDay(const matem::TCalendarTime& date) {
  return frames::PrecessionNutationOfDate(date);
}

TScreenState AbsoluteToJ2000(const matem::TMatrix& pn, const TScreenState& absolute) {
  return StateOnScreen(frames::AbsoluteToJ2000(pn, StateInMetres(absolute)));
}

TScreenState AbsoluteToJ2000(const matem::TMatrix& pn, const matem::TMatrix& pnInverse, const TScreenState& absolute) {
  return StateOnScreen(frames::AbsoluteToJ2000ByInverse(pn, pnInverse, StateInMetres(absolute)));
}

TScreenState J2000ToAbsolute(const matem::TMatrix& pn, const TScreenState& j2000) {
  return StateOnScreen(frames::J2000ToAbsolute(pn, StateInMetres(j2000)));
}

matem::TSiderealAngle SiderealAngleOfDate(const matem::TCalendarTime& date) {
  return frames::SiderealAngleOfDate(date);
}

TGreenwichState AbsoluteToGreenwichState(const matem::TSiderealAngle& angle, const TScreenState& absolute) {
  const matem::TStateVector g = frames::AbsoluteToGreenwich(angle, StateInMetres(absolute));
  return {StateOnScreen(g), g.r};
}

TScreenPlace PlaceOverSphere(const matem::TVector& greenwichMetres, double earthRadiusKm) {
  const frames::TSphericalPosition sphere = frames::SphericalPosition(greenwichMetres);
  return {sphere.latitude * matem::kDegPerRad, sphere.longitude * matem::kDegPerRad,
          frames::HeightOverSphere(sphere.rho, earthRadiusKm)};
}

TGreenwichOnScreen AbsoluteToGreenwich(const matem::TSiderealAngle& angle, const TScreenState& absolute,
                                       double earthRadiusKm) {
  const TGreenwichState g = AbsoluteToGreenwichState(angle, absolute);
  return {g.shown, PlaceOverSphere(g.positionMetres, earthRadiusKm)};
}

TScreenState GreenwichToAbsolute(const matem::TSiderealAngle& angle, const TScreenState& greenwich) {
  return StateOnScreen(frames::GreenwichToAbsolute(angle, StateInMetres(greenwich)));
}

TScreenState AbsoluteToFrozen(const matem::TSiderealAngle& angle, double sinceFreezing, const TScreenState& absolute) {
  return StateOnScreen(frames::AbsoluteToFrozen(angle, sinceFreezing, StateInMetres(absolute)));
}

TScreenState FrozenToAbsolute(const matem::TSiderealAngle& angle, double sinceFreezing, const TScreenState& frozen) {
  return StateOnScreen(frames::FrozenToAbsolute(angle, sinceFreezing, StateInMetres(frozen)));
}

}  // namespace conversions
