#include "matem/Nutation.h"

#include "matem/Angles.h"
#include "matem/Constants.h"
#include "matem/EpochPowers.h"
#include "matem/NutationSeries.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace matem {

namespace {

constexpr double r = kArcsecPerRevolution;

// The five fundamental arguments, radians, not reduced.
struct TFundamentalArguments {
  double l = 0.0;   // mean anomaly of the Moon
  double lp = 0.0;  // mean anomaly of the Sun
  double F = 0.0;   // mean argument of latitude of the Moon
  double D = 0.0;   // mean elongation of the Moon from the Sun
  double Om = 0.0;  // mean longitude of the Moon's ascending node
};

// Each polynomial in arcseconds, summed left to right, then to radians.
TFundamentalArguments FundamentalArguments(const TEpochPowers& p) {
  TFundamentalArguments a;
  a.l = ArcsecToRadians(485866.733 + (1325 * r + 715922.633) * p.T + 31.31 * p.T2 + 0.064 * p.T3);
  a.lp = ArcsecToRadians(1287099.804 + (99 * r + 1292581.224) * p.T - 0.577 * p.T2 - 0.012 * p.T3);
  a.F = ArcsecToRadians(335778.877 + (1342 * r + 295263.137) * p.T - 13.257 * p.T2 + 0.011 * p.T3);
  a.D = ArcsecToRadians(1072261.307 + (1236 * r + 1105601.328) * p.T - 6.891 * p.T2 + 0.019 * p.T3);
  a.Om = ArcsecToRadians(450160.28 - (5 * r + 482890.539) * p.T + 7.455 * p.T2 + 0.008 * p.T3);
  return a;
}

struct TBlockSums {
  double dpsi = 0.0;
  double deps = 0.0;
};

// One block of the series, in term order. The sine and cosine are taken of
// the term's argument as it stands, without reduction.
//
// All the block's arguments are formed first, then the sines, cosines and
// sums taken in term order: the same values and the same sums as in one
// pass, but the mathematical library's entry, which reads the floating-point
// status and so waits for the operations still in flight, never waits for
// an argument being computed. That takes about an eighth off the time of one
// pass.
template <std::size_t N>
TBlockSums SumBlock(const std::array<TNutationTerm, N>& block, const TFundamentalArguments& a, double T) {
  std::array<double, N> alpha;
  for (std::size_t k = 0; k < N; ++k) {
    const TNutationTerm& term = block[k];
    alpha[k] = term.l * a.l + term.lp * a.lp + term.F * a.F + term.D * a.D + term.Om * a.Om;
  }
  TBlockSums s;
  for (std::size_t k = 0; k < N; ++k) {
    const TNutationTerm& term = block[k];
    s.dpsi += (term.dpsi + term.dpsiRate * T) * std::sin(alpha[k]);
    s.deps += (term.deps + term.depsRate * T) * std::cos(alpha[k]);
  }
  return s;
}

TNutation NutationOf(const TEpochPowers& p) {
  const TFundamentalArguments a = FundamentalArguments(p);
  const TBlockSums first = SumBlock(kNutationBlock1, a, p.T);
  const TBlockSums second = SumBlock(kNutationBlock2, a, p.T);
  TNutation n;
  n.dpsi = first.dpsi + second.dpsi;
  n.deps = first.deps + second.deps;
  n.eps0 = 84381.448 - 46.815 * p.T - 0.00059 * p.T2 + 0.001813 * p.T3;
  return n;
}

double MeanSiderealTime0Of(const TEpochPowers& p) {
  return 24110.54841 + 8640184.812866 * p.T + 0.093104 * p.T2 - 6.2e-6 * p.T3;
}

}  // namespace

TNutation Nutation(double T) { return NutationOf(EpochPowers(T)); }

double MeanSiderealTime0(double T) { return MeanSiderealTime0Of(EpochPowers(T)); }

TMatrix NutationMatrix(double T) {
  const TEpochPowers p = EpochPowers(T);
  const TNutation n = NutationOf(p);

  const double dpsi = ArcsecToRadians(n.dpsi);
  const double eps0 = ArcsecToRadians(n.eps0);
  const double eps = ArcsecToRadians(n.eps0 + n.deps);  // true obliquity

  const double cp = std::cos(dpsi), sp = std::sin(dpsi);
  const double ce0 = std::cos(eps0), se0 = std::sin(eps0);
  const double ce = std::cos(eps), se = std::sin(eps);

  TMatrix m;
  m.head2 = MeanSiderealTime0Of(p);
  m.a11 = cp;
  m.a12 = -sp * ce0;
  m.a13 = -sp * se0;
  m.a21 = sp * ce;
  m.a22 = cp * ce * ce0 + se * se0;
  m.a23 = cp * ce * se0 - se * ce0;
  m.a31 = sp * se;
  m.a32 = cp * se * ce0 - ce * se0;
  m.a33 = cp * se * se0 + ce * ce0;
  return m;
}

}  // namespace matem
