#pragma once
// An independent textbook construction of a state vector from classical
// elements, against which the conversions are checked: the perifocal
// position and velocity turned by R3(-node) R1(-i) R3(-perigee), evaluated in
// long double with a full-precision pi. It shares no formula with
// ElementsToState, which works from the argument of latitude.

#include "matem/Constants.h"
#include "matem/Kepler.h"

#include <cmath>
#include <numbers>

namespace kepler_test {

// Classical elements in the units a person writes them: metres and degrees.
struct TClassical {
  double a;           // semi-major axis, m
  double e;           // eccentricity
  double iDeg;        // inclination
  double nodeDeg;     // longitude of the ascending node
  double perigeeDeg;  // argument of perigee
  double trueDeg;     // true anomaly
};

inline long double Radians(double deg) {
  return static_cast<long double>(deg) * std::numbers::pi_v<long double> / 180.0L;
}

// Brings an angle in radians into [0, 2pi).
inline double OneTurn(long double angle) {
  const long double turn = 2.0L * std::numbers::pi_v<long double>;
  angle = std::fmod(angle, turn);
  if (angle < 0.0L) angle += turn;
  return static_cast<double>(angle);
}

inline matem::TStateVector ReferenceState(const TClassical& k) {
  const long double mu = matem::kMu;
  const long double a = k.a, e = k.e;
  const long double p = a * (1.0L - e * e);
  const long double nu = Radians(k.trueDeg);
  const long double rho = p / (1.0L + e * std::cos(nu));
  const long double rootMuOverP = std::sqrt(mu / p);
  // Perifocal frame: x towards perigee, z along the angular momentum.
  const long double rp[3] = {rho * std::cos(nu), rho * std::sin(nu), 0.0L};
  const long double vp[3] = {-rootMuOverP * std::sin(nu), rootMuOverP * (e + std::cos(nu)), 0.0L};

  const long double cO = std::cos(Radians(k.nodeDeg)), sO = std::sin(Radians(k.nodeDeg));
  const long double ci = std::cos(Radians(k.iDeg)), si = std::sin(Radians(k.iDeg));
  const long double cw = std::cos(Radians(k.perigeeDeg)), sw = std::sin(Radians(k.perigeeDeg));
  // Columns of the perifocal axes in the inertial frame.
  const long double m[3][2] = {{cO * cw - sO * sw * ci, -cO * sw - sO * cw * ci},
                               {sO * cw + cO * sw * ci, -sO * sw + cO * cw * ci},
                               {sw * si, cw * si}};
  matem::TStateVector s;
  s.r = {static_cast<double>(m[0][0] * rp[0] + m[0][1] * rp[1]), static_cast<double>(m[1][0] * rp[0] + m[1][1] * rp[1]),
         static_cast<double>(m[2][0] * rp[0] + m[2][1] * rp[1])};
  s.v = {static_cast<double>(m[0][0] * vp[0] + m[0][1] * vp[1]), static_cast<double>(m[1][0] * vp[0] + m[1][1] * vp[1]),
         static_cast<double>(m[2][0] * vp[0] + m[2][1] * vp[1])};
  return s;
}

// The eccentric anomaly that belongs to a true anomaly, in [0, 2pi), from
// tan(E) = sqrt(1 - e^2) sin(nu) / (e + cos(nu)).
inline double ReferenceEccentricAnomaly(double e, double trueDeg) {
  const long double nu = Radians(trueDeg);
  const long double ee = e;
  return OneTurn(std::atan2(std::sqrt(1.0L - ee * ee) * std::sin(nu), ee + std::cos(nu)));
}

inline double Distance(matem::TVector a, matem::TVector b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}

inline double Norm(matem::TVector a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

// The difference of two angles in radians, taken the short way round.
inline double AngleGap(double a, double b) {
  const double d = std::remainder(a - b, 2.0 * std::numbers::pi);
  return std::fabs(d);
}

}  // namespace kepler_test
