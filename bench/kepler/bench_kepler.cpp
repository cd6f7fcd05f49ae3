// Nanoseconds per conversion, state vector to elements and back, over a
// seeded set of 4096 different orbits (LEO to beyond GEO, e from 0 to 0.9,
// every orientation) so that branch prediction cannot learn one case.
// Run: build/bench/kepler/bench_kepler

#include "matem/Constants.h"
#include "matem/Kepler.h"

#include <benchmark/benchmark.h>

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

}  // namespace
