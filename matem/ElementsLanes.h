#pragma once
// StateToElements' formulas written once over N lanes (ElementsBlock.h),
// for the kernels of each instruction set to instantiate with their width
// and their own square root, arc tangents and tangent (the Math parameter).
// Every operation but those is the checked routine's (StateToElements.cpp),
// in its order; the kernels are built without contraction into fused
// multiply-adds, so that it rounds as the routine does.
//
// Everything here has internal linkage: each kernel's translation unit is
// built for its own instruction set, and no function of it may be shared
// with another through the linker.
//
// Internal to matem/.

#include "matem/Constants.h"
#include "matem/ElementsBlock.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace matem::detail {
namespace {

template <std::size_t N>
struct TElementLaneTypes {
  static constexpr std::size_t kLanes = N;
  typedef double TLanes __attribute__((vector_size(8 * N)));
};

template <class V>
V Splat(double x) {
  V v;
  for (std::size_t k = 0; k < sizeof(V) / sizeof(double); ++k) v[k] = x;
  return v;
}

// |x| < infinity; false for a NaN.
template <class V>
auto Finite(V x) {
  return (x < 0.0 ? -x : x) <= Splat<V>(std::numeric_limits<double>::max());
}

// As the checked routine's OneTurn: a negative angle gets a turn added, a
// sum that rounds up to a full turn is 0, and -0 becomes +0.
template <class V>
V OneTurn(V angle) {
  const V turned = angle + kTwoPi;
  const V wrapped = turned >= kTwoPi ? Splat<V>(0.0) : turned;
  return (angle < 0.0 ? wrapped : angle) + 0.0;
}

// A state that cannot harm a lane: fills the lanes past the count.
inline constexpr TStateVector kFillerState{{7.0e6, 0.0, 0.0}, {0.0, 7.5e3, 1.0e3}};

template <class Math>
void ElementsOfLanes(const TStateVector* states, std::size_t count, TOrbitElements* out, bool* clean) {
  using V = typename Math::TLanes;
  constexpr std::size_t N = Math::kLanes;
  for (std::size_t first = 0; first < count; first += N) {
    V rx, ry, rz, vx, vy, vz;
    for (std::size_t k = 0; k < N; ++k) {
      const TStateVector& s = first + k < count ? states[first + k] : kFillerState;
      rx[k] = s.r.x, ry[k] = s.r.y, rz[k] = s.r.z;
      vx[k] = s.v.x, vy[k] = s.v.y, vz[k] = s.v.z;
    }
    // The checked routine's steps, numbered as there.
    const V cx = ry * vz - rz * vy, cy = rz * vx - rx * vz, cz = rx * vy - ry * vx;
    const V cSum = cx * cx + cy * cy + cz * cz;
    const V cNorm = Math::Sqrt(cSum);
    const V i = Math::Atan2(Math::Sqrt(cx * cx + cy * cy), cz);
    const auto equatorial = ((cx == 0.0) & (cy == 0.0)) | (i == 0.0);
    const V omega = equatorial ? Splat<V>(0.0) : OneTurn(Math::Atan2(cx, -cy));

    const V rSum = rx * rx + ry * ry + rz * rz;
    const V rNorm = Math::Sqrt(rSum);
    const V muOverR = kMu / rNorm;
    const V rv = rx * vx + ry * vy + rz * vz;
    const V vSquared = vx * vx + vy * vy + vz * vz;
    const V energyTerm = vSquared - muOverR;
    const V ex = energyTerm * rx - rv * vx, ey = energyTerm * ry - rv * vy, ez = energyTerm * rz - rv * vz;
    const V e = Math::Sqrt(ex * ex + ey * ey + ez * ez) / kMu;
    const V p = cNorm * cNorm / kMu;

    const V quarter = rv >= 0.0 ? Splat<V>(0.5 * kPi) : Splat<V>(-0.5 * kPi);
    const V niu = OneTurn(e > kCircularEccentricity ? Math::Atan2(rv * cNorm, kMu * (p - rNorm)) : quarter);

    const V Rp = p / (1.0 + e);
    const V Ra = p / (1.0 - e);
    const V A = (Ra + Rp) * 0.5;

    const V alongNode = ry * cx - rx * cy;
    const V ahead = rz * cNorm;
    const V u = OneTurn(equatorial ? Math::Atan2(cz > 0.0 ? ry : -ry, rx) : Math::Atan2(ahead, alongNode));
    const V w = OneTurn(u - niu);

    // For e < 1 the quotient is positive; other lanes are not clean.
    const V ratio = (1.0 - e) / (1.0 + e);
    const V Eniu = OneTurn(2.0 * Math::Atan(Math::Sqrt(ratio > 0.0 ? ratio : Splat<V>(0.0)) * Math::Tan(niu * 0.5)));

    const auto ordinary = Finite(cSum) & Finite(rSum) & (rNorm > 0.0) & Finite(muOverR) & Finite(vSquared) & Finite(e) &
                          (p > 0.0) & (e < 1.0) & Finite(Ra) & Finite(A) & Finite(alongNode) & Finite(ahead);
    const std::size_t lanes = std::min(N, count - first);
    for (std::size_t k = 0; k < lanes; ++k) {
      TOrbitElements& el = out[first + k];
      el.A = A[k], el.e = e[k], el.i = i[k], el.p = p[k], el.Rp = Rp[k], el.Ra = Ra[k];
      el.omega = omega[k], el.w = w[k], el.niu = niu[k], el.Eniu = Eniu[k], el.u = u[k];
      clean[first + k] = ordinary[k] != 0;
    }
  }
}

}  // namespace
}  // namespace matem::detail
