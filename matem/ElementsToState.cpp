// Osculating elements to state vector.
//
// The formulas are written once and run in one of two ways. The first pass
// tests nothing on the way; it only notes, once the radius rho and the speed
// scale k = sqrt(mu / p) are known, whether both leave room below a quarter
// of the double range. Every fault leaves a trace there: an infinite p or a
// zero divisor 1 + e cos niu makes rho an infinity or a NaN; p = 0, p < 0
// (the domain error of the root) or an overflow of k makes k one; and with
// |rho| and k (1 + 2|e|) below the room, no product or sum of the position
// and velocity can overflow, their other factors being sines, cosines and
// their products. So when both have room, no test of the checked pass could
// have fired and its result is the same to the bit: the first pass's is
// returned. Otherwise the checked pass runs again from the elements and
// raises the fault, or reports the domain error, exactly where the
// arithmetic first meets it; a large but finite orbit only sends a sound
// result through it. The test sits in the middle of the arithmetic, so the
// processor resolves it while the velocity is still being formed.

#include "matem/Constants.h"
#include "matem/Kepler.h"
#include "fault/DomainError.h"
#include "matem/Finite.h"

#include <cmath>

namespace matem {
namespace {

constexpr fault::EFaultPlace kOverflowWhere = fault::EFaultPlace::StateFromElements;
constexpr fault::EFaultPlace kWhereAsymptote = fault::EFaultPlace::TrueAnomalyOnAsymptote;
constexpr fault::EFaultPlace kWhereZeroP = fault::EFaultPlace::ZeroFocalParameter;

// A quarter of the double range: rho and k (1 + 2|e|) below it cannot make
// a component overflow.
constexpr double kRoom = 0x1p1020;

// The first pass: plain arithmetic.
struct TPlainGuard {
  double Divide(double num, double den, fault::EFaultPlace) const { return num / den; }
  double Sqrt(double x) const { return std::sqrt(x); }
  void Range(double) const {}
};

// The checked pass: every fault and domain error where it arises. The
// elements may carry the NaN of a domain error reported earlier, which is let
// through; an infinity can only come from a result beyond the double range.
struct TRaisingGuard {
  double Divide(double num, double den, fault::EFaultPlace place) const { return fault::Divide(num, den, place); }
  double Sqrt(double x) const { return fault::DomainSqrt(x); }
  void Range(double x) const { RequireNoInfinity(x, kOverflowWhere); }
};

// `roomy`, when given, says whether rho and k left the room above.
template <class Guard>
TStateVector Convert(const TOrbitElements& el, const Guard& guard, bool* roomy = nullptr) {
  const double cosU = std::cos(el.u), sinU = std::sin(el.u);
  const double cosO = std::cos(el.omega), sinO = std::sin(el.omega);
  const double cosI = std::cos(el.i), sinI = std::sin(el.i);
  const double cosNiu = std::cos(el.niu), sinNiu = std::sin(el.niu);

  // 1. Semi-latus rectum.
  const double p = (1.0 - el.e * el.e) * el.A;
  guard.Range(p);

  // 2. Radius. 1 + e cos niu = 0 is a hyperbolic anomaly on an asymptote.
  const double rho = guard.Divide(p, 1.0 + el.e * cosNiu, kWhereAsymptote);
  guard.Range(rho);

  // 3. Position: rho times the unit vector at u from the node.
  const double radialX = cosU * cosO - cosI * sinU * sinO;
  const double radialY = cosU * sinO + cosI * sinU * cosO;
  const double radialZ = sinU * sinI;
  TStateVector state;
  state.r = {rho * radialX, rho * radialY, rho * radialZ};

  // 4. Radial and transverse speeds; p < 0 has no real sqrt(mu / p).
  const double k = guard.Sqrt(guard.Divide(kMu, p, kWhereZeroP));
  guard.Range(k);
  // Both tests made, without a branch between them.
  if (roomy) *roomy = (std::fabs(rho) < kRoom) & (k * (1.0 + 2.0 * std::fabs(el.e)) < kRoom);
  const double radialSpeed = k * el.e * sinNiu;
  const double transverseSpeed = k * (1.0 + el.e * cosNiu);

  // 5. Velocity.
  state.v = {radialSpeed * radialX - transverseSpeed * (sinU * cosO + cosI * cosU * sinO),
             radialSpeed * radialY - transverseSpeed * (sinU * sinO - cosI * cosU * cosO),
             (radialSpeed * sinU + transverseSpeed * cosU) * sinI};
  guard.Range(state.v.x);
  guard.Range(state.v.y);
  guard.Range(state.v.z);
  return state;
}

// The checked pass, out of the way of the first.
[[gnu::cold, gnu::noinline]] TStateVector ConvertRaising(const TOrbitElements& el) {
  return Convert(el, TRaisingGuard{});
}

}  // namespace

TStateVector ElementsToState(TOrbitElements el) {
  bool roomy = false;
  TStateVector state = Convert(el, TPlainGuard{}, &roomy);
  if (!roomy) [[unlikely]]
    state = ConvertRaising(el);
  return state;  // one result object, written in place
}

}  // namespace matem
