#include "conversions/OrbitPanel.h"

#include "matem/Constants.h"
#include "matem/KeplerInputModes.h"

namespace conversions {

TSizeAndShape SizeFromAxis(double A, double e, double earthRadiusKm) {
  const matem::TApsides apsides = matem::ApsidesFromAxis(A, e);
  return {A, e, apsides.Ra - earthRadiusKm, apsides.Rp - earthRadiusKm};
}

TSizeAndShape SizeFromHeights(double Ha, double Hp, double earthRadiusKm) {
  const double Rp = Hp + earthRadiusKm;
  const double Ra = Ha + earthRadiusKm;
  const matem::TAxisAndEccentricity shape = matem::AxisFromApsides(Rp, Ra);
  return {shape.A, shape.e, Ha, Hp};
}

TAnomalies AnomaliesFromTrue(double niu, double e) { return {niu, matem::EccentricAnomalyDeg(niu, e)}; }

TAnomalies AnomaliesFromEccentric(double Eniu, double e) { return {matem::TrueAnomalyDeg(Eniu, e), Eniu}; }

TAnglesFromNode AnglesFromPerigee(double w, double niu) { return {w, w + niu}; }

TAnglesFromNode AnglesFromLatitude(double u, double niu) { return {u - niu, u}; }

TCompletedElements CompleteElements(const TInputModes& modes, double earthRadiusKm, const TTypedElements& typed) {
  const TSizeAndShape size = modes.axis ? SizeFromAxis(typed.size1, typed.size2, earthRadiusKm)
                                        : SizeFromHeights(typed.size1, typed.size2, earthRadiusKm);
  const TAnomalies anomaly =
      modes.trueAnomaly ? AnomaliesFromTrue(typed.anomaly, size.e) : AnomaliesFromEccentric(typed.anomaly, size.e);
  const TAnglesFromNode angles = modes.fromPerigee ? AnglesFromPerigee(typed.fromNode, anomaly.niu)
                                                   : AnglesFromLatitude(typed.fromNode, anomaly.niu);
  return {size.A, size.e, size.Ha, size.Hp, anomaly.niu, anomaly.Eniu, angles.w, angles.u};
}

matem::TOrbitElements ElementsForState(const TCompletedElements& c, double iDeg, double omegaDeg) {
  matem::TOrbitElements el;
  el.A = c.A * matem::kMetresPerKm;
  el.e = c.e;
  el.i = iDeg * matem::kRadPerDeg;
  el.niu = c.niu * matem::kRadPerDeg;
  el.Eniu = c.Eniu * matem::kRadPerDeg;
  el.u = c.u * matem::kRadPerDeg;
  el.w = c.w * matem::kRadPerDeg;
  el.omega = omegaDeg * matem::kRadPerDeg;
  return el;
}

TScreenState ElementsToState(const TCompletedElements& completed, double iDeg, double omegaDeg) {
  return StateOnScreen(matem::ElementsToState(ElementsForState(completed, iDeg, omegaDeg)));
}

TScreenState ElementsToState(const TInputModes& modes, double earthRadiusKm, const TTypedElements& typed) {
  return ElementsToState(CompleteElements(modes, earthRadiusKm, typed), typed.i, typed.omega);
}

TScreenElements StateToElements(const TScreenState& absolute, double earthRadiusKm) {
  const matem::TStateVector s = StateInMetres(absolute);
  const matem::TOrbitElements el = matem::StateToElements(s.r, s.v);
  TScreenElements shown;
  shown.A = el.A * matem::kKmPerMetre;
  shown.e = el.e;
  shown.i = el.i / matem::kRadPerDeg;
  shown.omega = el.omega / matem::kRadPerDeg;
  shown.niu = el.niu / matem::kRadPerDeg;
  shown.w = el.w / matem::kRadPerDeg;
  shown.Ha = el.Ra * matem::kKmPerMetre - earthRadiusKm;
  shown.Hp = el.Rp * matem::kKmPerMetre - earthRadiusKm;
  shown.Eniu = el.Eniu / matem::kRadPerDeg;
  shown.u = el.u / matem::kRadPerDeg;
  return shown;
}

}  // namespace conversions
