#include "batch/OrbitInput.h"

#include "matem/Constants.h"
#include "matem/KeplerInputModes.h"

namespace batch {

TCompletedElements CompleteElements(const TInputModes& modes, double earthRadiusKm, const TTypedElements& typed) {
  const double Rz = earthRadiusKm;
  TCompletedElements c;

  // Size and shape.
  if (modes.axis) {
    c.A = typed.size1;
    c.e = typed.size2;
    const matem::TApsides apsides = matem::ApsidesFromAxis(c.A, c.e);
    c.Hp = apsides.Rp - Rz;
    c.Ha = apsides.Ra - Rz;
  } else {
    c.Ha = typed.size1;
    c.Hp = typed.size2;
    const double Rp = c.Hp + Rz;
    const double Ra = c.Ha + Rz;
    const matem::TAxisAndEccentricity shape = matem::AxisFromApsides(Rp, Ra);
    c.A = shape.A;
    c.e = shape.e;
  }

  // Anomaly.
  if (modes.trueAnomaly) {
    c.niu = typed.anomaly;
    c.Eniu = matem::EccentricAnomalyDeg(c.niu, c.e);
  } else {
    c.Eniu = typed.anomaly;
    c.niu = matem::TrueAnomalyDeg(c.Eniu, c.e);
  }

  // Angle from the node, with the true anomaly typed or just derived; the
  // sum or difference is not brought into a range.
  if (modes.fromPerigee) {
    c.w = typed.fromNode;
    c.u = c.w + c.niu;
  } else {
    c.u = typed.fromNode;
    c.w = c.u - c.niu;
  }
  return c;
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

}  // namespace batch
