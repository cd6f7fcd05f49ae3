#include "conversions/OrbitPanel.h"

#include "matem/Constants.h"
#include "matem/ElementsBlock.h"
#include "matem/KeplerInputModes.h"

#include <algorithm>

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

namespace {

TScreenElements Shown(const matem::TOrbitElements& el, double earthRadiusKm) {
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

}  // namespace

TScreenElements StateToElements(const TScreenState& absolute, double earthRadiusKm) {
  const matem::TStateVector s = StateInMetres(absolute);
  return Shown(matem::StateToElements(s.r, s.v), earthRadiusKm);
}

void StateToElementsBlock(const TScreenState* absolute, std::size_t count, double earthRadiusKm, TScreenElements* out,
                          bool* clean) {
  matem::TStateVector metres[matem::kElementsBlock];
  matem::TOrbitElements el[matem::kElementsBlock];
  for (std::size_t first = 0; first < count; first += matem::kElementsBlock) {
    const std::size_t n = std::min(matem::kElementsBlock, count - first);
    // Metres as StateInMetres makes them; a position it refuses is an
    // infinity here, whose state the kernel finds not clean.
    for (std::size_t k = 0; k < n; ++k) {
      const TScreenState& a = absolute[first + k];
      metres[k] = {{a.X * matem::kMetresPerKm, a.Y * matem::kMetresPerKm, a.Z * matem::kMetresPerKm},
                   {a.Vx, a.Vy, a.Vz}};
    }
    matem::StateToElementsBlock(metres, n, el, clean + first);
    for (std::size_t k = 0; k < n; ++k) out[first + k] = Shown(el[k], earthRadiusKm);
  }
}

}  // namespace conversions
