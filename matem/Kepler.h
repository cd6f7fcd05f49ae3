#pragma once
// Osculating two-body elements and state vectors about the Earth.
//
// StateToElements turns a position and velocity into the eleven elements of
// TOrbitElements; ElementsToState turns A, e, i, omega, niu and u back into a
// position and velocity. Units inside: metres, metres per second, radians;
// mu = kMu (Constants.h). Both routines are pure: no state, no I/O.
//
// Angles and their ranges
//   i      inclination, [0, pi]; the angle between the orbit normal r x v and +z.
//   omega  longitude of the ascending node, [0, 2pi): from +x to the point
//          where the motion crosses the equator northward.
//   u      argument of latitude, [0, 2pi): from the ascending node to the
//          position, measured in the direction of motion.
//   niu    true anomaly, [0, 2pi): from perigee to the position, in the
//          direction of motion.
//   w      argument of perigee, [0, 2pi): always u - niu brought into range.
//   Eniu   eccentric anomaly, [0, 2pi): 2 atan(sqrt((1-e)/(1+e)) tan(niu/2)).
// A negative angle gets one turn (2 kPi) added. Angles are evaluated as atan2
// of a sine and a cosine component rather than as arc cosines, which lose
// about half the digits near 0 and pi (near-equatorial inclinations, a node
// near the x axis, a position near a node). The eccentricity is the length
// of the eccentricity vector ((v^2 - mu/r) r - (r.v) v) / mu, which keeps its
// digits for nearly circular orbits, where 1 + (v^2 - 2mu/r) c^2/mu^2 does not.
//
// Singular orbits: what StateToElements returns
//   Circular (e <= kCircularEccentricity = 1e-5). Perigee is not defined. niu
//     is set to pi/2 when r.v >= 0 and to 3pi/2 otherwise, and w = u - niu,
//     so u, the direction of the position, stays exact. ElementsToState then
//     rebuilds the radius as p / (1 + e cos niu) = p instead of the true
//     radius: a round trip moves the position by up to about 2 a e (140 m
//     for a = 7000 km, e = 1e-5) and the velocity by a like fraction.
//   Equatorial (r x v along +z or -z: i exactly 0 or pi). The node is not
//     defined: omega = 0, the node is taken on +x, and u is the angle from +x
//     to the position in the direction of motion: atan2(y, x) for i = 0,
//     atan2(-y, x) for i = pi. ElementsToState with omega = 0 rebuilds the
//     same position from it.
//   On the line of nodes (z exactly 0, i not 0 or pi). u is exactly 0 at the
//     ascending node and exactly pi at the descending one, told apart by the
//     sign of the position along the node direction; no sign test on z is
//     needed. The same holds for a line of nodes along the x axis (omega 0
//     or pi).
//   Rectilinear (r x v exactly zero: v zero or along r). e is exactly 1 and
//     p exactly 0; the apogee radius p / (1 - e) is 0/0 and the routine
//     raises fault::EFloatFault, invalid operation.
//
// Faults (fault::EFloatFault, fault/FloatFault.h), raised before the bad value is
// produced; a routine that raises returns nothing:
//   StateToElements  r = 0: division by zero (mu / |r|); r x v = 0: invalid
//     operation; e exactly 1 with p > 0: division by zero (apogee radius);
//     e > 1: the square root of (1-e)/(1+e) is reported as a domain error
//     (fault/DomainError.h) and the NaN eccentric anomaly is an invalid
//     operation; a result beyond the double range: overflow.
//   ElementsToState  1 + e cos niu = 0: division by zero (invalid operation
//     when p = 0 too); p = 0: division by zero (mu / p); p < 0: the square
//     root of mu / p is reported as a domain error and the velocity is NaN,
//     the position is still computed; a result beyond the double range:
//     overflow. A NaN element (the NaN of a domain error reported earlier)
//     passes through to the result.

#include "matem/Vector.h"

namespace matem {

// Eleven elements, SI units and radians.
struct TOrbitElements {
  double A = 0.0;      // semi-major axis, m
  double e = 0.0;      // eccentricity
  double i = 0.0;      // inclination, rad
  double p = 0.0;      // semi-latus rectum, m
  double Rp = 0.0;     // perigee radius, m
  double Ra = 0.0;     // apogee radius, m
  double omega = 0.0;  // longitude of the ascending node, rad
  double w = 0.0;      // argument of perigee, rad
  double niu = 0.0;    // true anomaly, rad
  double Eniu = 0.0;   // eccentric anomaly, rad
  double u = 0.0;      // argument of latitude, rad
};

// Position (m) and velocity (m/s) in one frame.
struct TStateVector {
  TVector r;
  TVector v;
};

// The osculating elements of position r (m) and velocity v (m/s), both in one
// Earth-centred inertial frame. Fills all eleven fields: Rp = p / (1 + e),
// Ra = p / (1 - e), A = (Ra + Rp) / 2 (negative for e > 1). An ordinary
// state goes through the vector kernel of ElementsBlock.h (SLEEF's arc
// tangents, within an ulp), as a block of many states does, to the bit; a
// singular one, or one that faults, through the guards described above.
TOrbitElements StateToElements(TVector r, TVector v);

// Position and velocity from A, e, i, omega, niu and u of `el`, in the frame
// of the elements. p is formed as (1 - e^2) A; p, Rp, Ra, w and Eniu of `el`
// are not read. The direction of the position comes from u alone and the
// speeds from niu alone.
TStateVector ElementsToState(TOrbitElements el);

}  // namespace matem
