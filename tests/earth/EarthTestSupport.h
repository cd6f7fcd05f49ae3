#pragma once
// Shared pieces of the Earth-orientation tests: the sample of dates, the
// comparison with ERFA's matrices, and the orthogonality measure.

#include "matem/Constants.h"
#include "matem/JulianDate.h"
#include "matem/NutationSeries.h"
#include "matem/Vector.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace earth_test {

// The program's degree constant falls short of pi/180 by this fraction of
// itself (about 1.69e-14): every angle it converts, fundamental arguments and
// precession angles included, comes out smaller by that fraction than ERFA's,
// which uses the full-precision value. The tolerances against ERFA below are
// built from it.
inline const double kDegreeDeficit = 1.0 - matem::kRadPerDeg / (3.141592653589793238462643 / 180.0);

// Radians per arcsecond at full precision, as ERFA has it.
inline constexpr double kExactRadPerArcsec = 4.848136811095359935899141e-6;

// How far our nutation (dpsi or deps, radians) may lie from ERFA's because of
// the degree constant alone, at epoch T: each term's argument alpha is
// smaller than ERFA's by kDegreeDeficit * alpha, so its sine moves by at
// most that much times the term's amplitude. alpha is bounded by its
// linear part (the T^2 and T^3 terms add less than 1e-7 of it within a few
// centuries). About 8e-16 |T| rad for dpsi, 3e-16 |T| for deps.
struct TNutationDeficitBound {
  double dpsi = 0.0;
  double deps = 0.0;
};

inline TNutationDeficitBound NutationDeficitBound(double T) {
  constexpr double r = 1296000.0;
  // Constant terms and rates of l, l', F, D, Omega, arcseconds and arcseconds
  // per century.
  constexpr double constant[5] = {485866.733, 1287099.804, 335778.877, 1072261.307, 450160.28};
  constexpr double rate[5] = {1325 * r + 715922.633, 99 * r + 1292581.224, 1342 * r + 295263.137,
                              1236 * r + 1105601.328, -(5 * r + 482890.539)};
  TNutationDeficitBound b;
  const auto add = [&](const auto& block) {
    for (const matem::TNutationTerm& t : block) {
      const int m[5] = {t.l, t.lp, t.F, t.D, t.Om};
      double alpha = 0.0;
      for (int i = 0; i < 5; ++i) alpha += m[i] * (constant[i] + rate[i] * T);
      alpha = std::fabs(alpha) * kExactRadPerArcsec;
      b.dpsi += std::fabs((t.dpsi + t.dpsiRate * T) * kExactRadPerArcsec) * alpha * kDegreeDeficit;
      b.deps += std::fabs((t.deps + t.depsRate * T) * kExactRadPerArcsec) * alpha * kDegreeDeficit;
    }
  };
  add(matem::kNutationBlock1);
  add(matem::kNutationBlock2);
  return b;
}

// One ulp of 1.0: the rounding unit of a matrix element near 1.
inline constexpr double kUlpOfOne = 2.220446049250313e-16;

// Julian dates of 1 January 1900 and 31 December 2100, 0h UT.
inline constexpr double kJd1900 = 2415020.5;
inline constexpr double kJd2100 = 2488433.5;

// Julian dates spread at random (seeded, so every run sees the same ones)
// over 1900 to 2100, with arbitrary fractions of a day.
inline std::vector<double> SampleJulianDates(std::size_t count, unsigned seed) {
  std::mt19937_64 generator(seed);
  std::uniform_real_distribution<double> jd(kJd1900, kJd2100);
  std::vector<double> dates(count);
  for (double& d : dates) d = jd(generator);
  return dates;
}

// Calendar dates at 0h UT, whole days, spread at random over 1900 to 2099.
inline std::vector<matem::TCalendarTime> SampleCalendarDates(std::size_t count, unsigned seed) {
  std::mt19937_64 generator(seed);
  std::uniform_int_distribution<int> year(1900, 2099), month(1, 12), day(1, 28);
  std::vector<matem::TCalendarTime> dates(count);
  for (auto& d : dates) {
    d.year = year(generator);
    d.month = month(generator);
    d.day = day(generator);
  }
  return dates;
}

inline std::array<double, 9> Elements(const matem::TMatrix& m) {
  return {m.a11, m.a12, m.a13, m.a21, m.a22, m.a23, m.a31, m.a32, m.a33};
}

// The largest difference between corresponding elements of m and ERFA's r.
inline double MaxDifference(const matem::TMatrix& m, const double r[3][3]) {
  const auto e = Elements(m);
  double worst = 0.0;
  for (int i = 0; i < 9; ++i) worst = std::max(worst, std::fabs(e[i] - r[i / 3][i % 3]));
  return worst;
}

inline double MaxDifference(const matem::TMatrix& a, const matem::TMatrix& b) {
  const auto ea = Elements(a), eb = Elements(b);
  double worst = 0.0;
  for (int i = 0; i < 9; ++i) worst = std::max(worst, std::fabs(ea[i] - eb[i]));
  return worst;
}

// max |(m m^T - I)_ij|: zero for an exact rotation.
inline double OrthogonalityError(const matem::TMatrix& m) {
  const auto e = Elements(m);
  double worst = 0.0;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double dot = 0.0;
      for (int k = 0; k < 3; ++k) dot += e[3 * i + k] * e[3 * j + k];
      worst = std::max(worst, std::fabs(dot - (i == j ? 1.0 : 0.0)));
    }
  return worst;
}

}  // namespace earth_test
