// Nanoseconds per conversion, state vector to elements and back, over a
// seeded set of 4096 different orbits (LEO to beyond GEO, e from 0 to 0.9,
// every orientation) so that branch prediction cannot learn one case.
// ElementsToState is measured beside a plain textbook implementation of the
// same formulas without any fault checks, in the same run; the ratio of the
// two is printed after the table.
// Run: build/bench/kepler/bench_kepler

#include "bench/support/RatioReporter.h"
#include "matem/Constants.h"
#include "matem/Kepler.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace {

constexpr std::size_t kOrbits = 4096;  // a power of two: the index wraps with a mask

std::vector<matem::TOrbitElements> SampleElements() {
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> axis(6.6e6, 1.0e8), ecc(0.0, 0.9), incl(0.0, matem::kPi),
      turn(0.0, matem::kTwoPi);
  std::vector<matem::TOrbitElements> sample(kOrbits);
  for (auto& el : sample) {
    el.A = axis(rng);
    el.e = ecc(rng);
    el.i = incl(rng);
    el.omega = turn(rng);
    el.niu = turn(rng);
    el.u = turn(rng);
  }
  return sample;
}

std::vector<matem::TStateVector> SampleStates() {
  std::vector<matem::TStateVector> states;
  for (const auto& el : SampleElements()) states.push_back(matem::ElementsToState(el));
  return states;
}

void BM_StateToElements(benchmark::State& state) {
  const auto states = SampleStates();
  std::size_t k = 0;
  for (auto _ : state) {
    const auto& s = states[k++ & (kOrbits - 1)];
    benchmark::DoNotOptimize(matem::StateToElements(s.r, s.v));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_StateToElements);

void BM_ElementsToState(benchmark::State& state) {
  const auto elements = SampleElements();
  std::size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(matem::ElementsToState(elements[k++ & (kOrbits - 1)]));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_ElementsToState);

// The textbook conversion, the anchor: the formulas of ElementsToState in the
// same order, with no test of any value. Called as the library's routine is
// called from this file: out of line and with the elements passed by value as
// declared (no inlining, and no inter-procedural rewrite that would pass them
// in registers), so that the ratio measures the tests and not the call.
[[gnu::noipa]] matem::TStateVector TextbookElementsToState(matem::TOrbitElements el) {
  const double cosU = std::cos(el.u), sinU = std::sin(el.u);
  const double cosO = std::cos(el.omega), sinO = std::sin(el.omega);
  const double cosI = std::cos(el.i), sinI = std::sin(el.i);
  const double cosNiu = std::cos(el.niu), sinNiu = std::sin(el.niu);
  const double p = (1.0 - el.e * el.e) * el.A;
  const double rho = p / (1.0 + el.e * cosNiu);
  const double radialX = cosU * cosO - cosI * sinU * sinO;
  const double radialY = cosU * sinO + cosI * sinU * cosO;
  const double radialZ = sinU * sinI;
  const double k = std::sqrt(matem::kMu / p);
  const double radialSpeed = k * el.e * sinNiu;
  const double transverseSpeed = k * (1.0 + el.e * cosNiu);
  return {{rho * radialX, rho * radialY, rho * radialZ},
          {radialSpeed * radialX - transverseSpeed * (sinU * cosO + cosI * cosU * sinO),
           radialSpeed * radialY - transverseSpeed * (sinU * sinO - cosI * cosU * cosO),
           (radialSpeed * sinU + transverseSpeed * cosU) * sinI}};
}

void BM_TextbookElementsToState(benchmark::State& state) {
  const auto elements = SampleElements();
  std::size_t k = 0;
  for (auto _ : state) benchmark::DoNotOptimize(TextbookElementsToState(elements[k++ & (kOrbits - 1)]));
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BM_TextbookElementsToState);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, "ours/textbook",
                              {{"BM_ElementsToState", "BM_TextbookElementsToState"}});
}
