// Osculating elements to state vector.

#include "matem/Constants.h"
#include "matem/Kepler.h"
#include "fault/DomainError.h"
#include "matem/Finite.h"

#include <cmath>

namespace matem {
namespace {

// The elements may carry the NaN of a domain error reported earlier, which
// is let through; an infinity can only come from a result beyond the double
// range.
constexpr const char* kOverflowWhere = "вектор состояния по элементам орбиты";

}  // namespace

TStateVector ElementsToState(TOrbitElements el) {
  const double cosU = std::cos(el.u), sinU = std::sin(el.u);
  const double cosO = std::cos(el.omega), sinO = std::sin(el.omega);
  const double cosI = std::cos(el.i), sinI = std::sin(el.i);
  const double cosNiu = std::cos(el.niu), sinNiu = std::sin(el.niu);

  // 1. Semi-latus rectum.
  const double p = (1.0 - el.e * el.e) * el.A;
  RequireNoInfinity(p, kOverflowWhere);

  // 2. Radius. 1 + e cos niu = 0 is a hyperbolic anomaly on an asymptote.
  const double rho = fault::Divide(p, 1.0 + el.e * cosNiu, "истинная аномалия на асимптоте гиперболы (1 + e·cos ν = 0)");
  RequireNoInfinity(rho, kOverflowWhere);

  // 3. Position: rho times the unit vector at u from the node.
  const double radialX = cosU * cosO - cosI * sinU * sinO;
  const double radialY = cosU * sinO + cosI * sinU * cosO;
  const double radialZ = sinU * sinI;
  TStateVector state;
  state.r = {rho * radialX, rho * radialY, rho * radialZ};

  // 4. Radial and transverse speeds; p < 0 has no real sqrt(mu / p).
  const double k = fault::DomainSqrt(fault::Divide(kMu, p, "фокальный параметр орбиты равен нулю"));
  RequireNoInfinity(k, kOverflowWhere);
  const double radialSpeed = k * el.e * sinNiu;
  const double transverseSpeed = k * (1.0 + el.e * cosNiu);

  // 5. Velocity.
  state.v = {radialSpeed * radialX - transverseSpeed * (sinU * cosO + cosI * cosU * sinO),
             radialSpeed * radialY - transverseSpeed * (sinU * sinO - cosI * cosU * cosO),
             (radialSpeed * sinU + transverseSpeed * cosU) * sinI};
  RequireNoInfinity(state.v.x, kOverflowWhere);
  RequireNoInfinity(state.v.y, kOverflowWhere);
  RequireNoInfinity(state.v.z, kOverflowWhere);
  return state;
}

}  // namespace matem
