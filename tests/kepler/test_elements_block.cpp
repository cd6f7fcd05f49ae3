// The elements kernel behind StateToElements (matem/ElementsBlock.h): its
// paths agree, a state's elements do not depend on the block around it,
// they lie within an ulp or two of the same formulas with the C library's
// long double arc tangents, and the
// states the checked routine must take are never called clean.

#include "matem/Constants.h"
#include "matem/ElementsBlock.h"
#include "matem/Kepler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace {

using matem::EElementsPath;
using matem::TOrbitElements;
using matem::TStateVector;

constexpr EElementsPath kPaths[] = {EElementsPath::Portable, EElementsPath::Avx2Fma, EElementsPath::Avx512};

// Elliptic orbits from low to beyond geostationary, every orientation, and
// the exact cases of the routine's conventions: equatorial (prograde and
// retrograde), on the line of nodes, nearly circular.
std::vector<TStateVector> SampleStates() {
  std::mt19937_64 random(20240601);
  std::uniform_real_distribution<double> unit(-1.0, 1.0), radius(6.5e6, 4.5e7), scale(0.75, 1.3);
  std::vector<TStateVector> states;
  for (int k = 0; k < 20000; ++k) {
    const double r = radius(random);
    matem::TVector u{unit(random), unit(random), unit(random)}, w{unit(random), unit(random), unit(random)};
    const double speed = std::sqrt(matem::kMu / r) * scale(random);
    const double nu = std::sqrt(u.x * u.x + u.y * u.y + u.z * u.z), nw = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    states.push_back(
        {{r * u.x / nu, r * u.y / nu, r * u.z / nu}, {speed * w.x / nw, speed * w.y / nw, speed * w.z / nw}});
  }
  states.push_back({{7.0e6, 0.0, 0.0}, {0.0, 7546.0, 0.0}});         // equatorial, circular
  states.push_back({{7.0e6, 1.0e6, 0.0}, {-100.0, -7500.0, 0.0}});   // equatorial, retrograde
  states.push_back({{7.0e6, 2.0e6, 0.0}, {100.0, 6000.0, 4000.0}});  // at the ascending node
  states.push_back({{-7.0e6, 0.0, 0.0}, {0.0, -5000.0, -5500.0}});   // at the descending node
  const double circular = std::sqrt(matem::kMu / 7.0e6);
  states.push_back({{7.0e6, 0.0, 0.0}, {0.0, circular * 0.6, circular * 0.8}});  // e below the circular bound
  return states;
}

std::vector<TOrbitElements> Through(EElementsPath path, const std::vector<TStateVector>& states,
                                    std::vector<char>& clean) {
  std::vector<TOrbitElements> out(states.size());
  auto flags = std::make_unique<bool[]>(states.size());
  matem::StateToElementsBlockOn(path, states.data(), states.size(), out.data(), flags.get());
  clean.assign(flags.get(), flags.get() + states.size());
  return out;
}

std::vector<double> Fields(const TOrbitElements& el) {
  return {el.A, el.e, el.p, el.Rp, el.Ra, el.i, el.omega, el.w, el.niu, el.Eniu, el.u};
}

// A, e, p, Rp, Ra come first: no arc tangent in them.
constexpr std::size_t kLengths = 5;
constexpr std::size_t kW = 7, kEniu = 9;  // Fields' places of w and Eniu

bool SameBits(const TOrbitElements& a, const TOrbitElements& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The ulps between two doubles.
double Ulps(double a, double b) {
  if (a == b) return 0.0;
  return std::fabs(a - b) / (std::nextafter(std::fabs(b), std::numeric_limits<double>::infinity()) - std::fabs(b));
}

// Whether field f of two results agrees within `scale` times what one
// arc tangent of 1 ulp allows: the lengths to the bit; i, omega, niu and u,
// each one arc tangent, to 2 ulps; Eniu, the arc tangent of a tangent of
// niu, to 8; w = u - niu to 2 ulps of a full turn (its own ulps are finer
// where u and niu nearly cancel).
bool Close(std::size_t f, double a, double b, double scale) {
  if (f < kLengths) return a == b || (std::isnan(a) && std::isnan(b));
  const double turnUlp = std::nextafter(matem::kTwoPi, 7.0) - matem::kTwoPi;
  if (f == kW) return std::fabs(a - b) <= scale * 2.0 * turnUlp;
  return Ulps(a, b) <= scale * (f == kEniu ? 8.0 : 2.0);
}

double OneTurn(double angle) {
  if (angle < 0.0) {
    angle += matem::kTwoPi;
    if (angle >= matem::kTwoPi) angle = 0.0;
  }
  return angle + 0.0;
}

// The routine's formulas over the same state, every operation in double as
// the kernel rounds it, the arc tangents and the tangent of the C library
// in long double rounded to double: what the kernel's functions are held to.
std::vector<double> Reference(const TStateVector& s) {
  using L = long double;
  const auto atan2 = [](double y, double x) {
    return static_cast<double>(std::atan2(static_cast<L>(y), static_cast<L>(x)));
  };
  const double rx = s.r.x, ry = s.r.y, rz = s.r.z, vx = s.v.x, vy = s.v.y, vz = s.v.z, mu = matem::kMu;
  const double cx = ry * vz - rz * vy, cy = rz * vx - rx * vz, cz = rx * vy - ry * vx;
  const double c = std::sqrt(cx * cx + cy * cy + cz * cz), r = std::sqrt(rx * rx + ry * ry + rz * rz);
  const double rv = rx * vx + ry * vy + rz * vz, v2 = vx * vx + vy * vy + vz * vz;
  const double energy = v2 - mu / r;
  const double ex = energy * rx - rv * vx, ey = energy * ry - rv * vy, ez = energy * rz - rv * vz;
  const double e = std::sqrt(ex * ex + ey * ey + ez * ez) / mu, p = c * c / mu;
  const double i = atan2(std::sqrt(cx * cx + cy * cy), cz);
  const bool equatorial = (cx == 0.0 && cy == 0.0) || i == 0.0;
  const double omega = equatorial ? 0.0 : OneTurn(atan2(cx, -cy));
  const double quarter = 0.5 * matem::kPi;
  const double niu = OneTurn(e > matem::kCircularEccentricity ? atan2(rv * c, mu * (p - r))
                             : rv >= 0                        ? quarter
                                                              : -quarter);
  const double u = OneTurn(equatorial ? atan2(cz > 0 ? ry : -ry, rx) : atan2(rz * c, ry * cx - rx * cy));
  const double w = OneTurn(u - niu);
  const double tangent = static_cast<double>(std::tan(static_cast<L>(niu * 0.5)));
  const double Eniu =
      OneTurn(2.0 * static_cast<double>(std::atan(static_cast<L>(std::sqrt((1.0 - e) / (1.0 + e)) * tangent))));
  const double Rp = p / (1.0 + e), Ra = p / (1.0 - e);
  return {(Ra + Rp) * 0.5, e, p, Rp, Ra, i, omega, w, niu, Eniu, u};
}

TEST(ElementsBlock, PathsWithFusedMultiplyAddsAgreeToTheBitAndTheOtherWithinTwiceTheirBound) {
  const std::vector<TStateVector> states = SampleStates();
  std::vector<char> cleanPortable, clean;
  const std::vector<TOrbitElements> portable = Through(EElementsPath::Portable, states, cleanPortable);
  std::vector<TOrbitElements> fused;
  for (const EElementsPath path : {EElementsPath::Avx2Fma, EElementsPath::Avx512}) {
    if (!matem::ElementsPathAvailable(path)) continue;
    const std::vector<TOrbitElements> got = Through(path, states, clean);
    EXPECT_EQ(clean, cleanPortable);
    for (std::size_t k = 0; k < states.size(); ++k) {
      if (!fused.empty()) {
        ASSERT_TRUE(SameBits(got[k], fused[k])) << "state " << k;
      }
      const std::vector<double> a = Fields(got[k]), b = Fields(portable[k]);
      for (std::size_t f = 0; f < a.size(); ++f)
        ASSERT_TRUE(Close(f, a[f], b[f], 2.0)) << "state " << k << ", field " << f << ": " << a[f] << " " << b[f];
    }
    fused = got;
  }
}

TEST(ElementsBlock, AStatesElementsAreTheSameAloneAndAnywhereInABlock) {
  const std::vector<TStateVector> states = SampleStates();
  for (const EElementsPath path : kPaths) {
    if (!matem::ElementsPathAvailable(path)) continue;
    std::vector<char> clean;
    const std::vector<TOrbitElements> all = Through(path, states, clean);
    for (std::size_t k = 0; k < 40; ++k) {
      TOrbitElements alone;
      bool aloneClean = false;
      matem::StateToElementsBlockOn(path, &states[k], 1, &alone, &aloneClean);
      EXPECT_TRUE(SameBits(alone, all[k])) << "state " << k;
      EXPECT_EQ(aloneClean, clean[k] != 0);
    }
    // The single-state routine is the fastest path's.
    if (path == matem::FastestElementsPath()) {
      for (std::size_t k = 0; k < 40; ++k)
        EXPECT_TRUE(SameBits(matem::StateToElements(states[k].r, states[k].v), all[k])) << "state " << k;
    }
  }
}

TEST(ElementsBlock, ElementsLieWithinAnUlpOrTwoOfTheFormulasWithLongDoubleArcTangents) {
  const std::vector<TStateVector> states = SampleStates();
  for (const EElementsPath path : kPaths) {
    if (!matem::ElementsPathAvailable(path)) continue;
    std::vector<char> clean;
    const std::vector<TOrbitElements> got = Through(path, states, clean);
    for (std::size_t k = 0; k < states.size(); ++k) {
      ASSERT_TRUE(clean[k]) << "state " << k;
      const std::vector<double> a = Fields(got[k]), want = Reference(states[k]);
      for (std::size_t f = 0; f < a.size(); ++f)
        ASSERT_TRUE(Close(f, a[f], want[f], 1.0)) << "state " << k << ", field " << f << ": " << a[f] << " " << want[f];
    }
  }
}

TEST(ElementsBlock, StatesTheCheckedRoutineMustTakeAreNotClean) {
  const double huge = 1.0e200;
  const TStateVector states[] = {
      {{0.0, 0.0, 0.0}, {0.0, 7000.0, 0.0}},           // r = 0
      {{7.0e6, 0.0, 0.0}, {0.0, 0.0, 0.0}},            // v = 0: rectilinear
      {{7.0e6, 0.0, 0.0}, {7000.0, 0.0, 0.0}},         // v along r
      {{7.0e6, 0.0, 0.0}, {0.0, 12000.0, 0.0}},        // hyperbolic
      {{huge, 0.0, 0.0}, {0.0, 1.0, 1.0}},             // beyond the double range in products
      {{std::nan(""), 0.0, 0.0}, {0.0, 7000.0, 0.0}},  // not a number
      {{7.0e6, 0.0, 0.0}, {0.0, std::numeric_limits<double>::infinity(), 0.0}},
  };
  for (const EElementsPath path : kPaths) {
    if (!matem::ElementsPathAvailable(path)) continue;
    TOrbitElements out[std::size(states)];
    bool clean[std::size(states)];
    matem::StateToElementsBlockOn(path, states, std::size(states), out, clean);
    for (std::size_t k = 0; k < std::size(states); ++k) EXPECT_FALSE(clean[k]) << "state " << k;
  }
}

}  // namespace
