// Nanoseconds per conversion, state vector to elements and back, over a
// seeded set of 4096 different orbits (LEO to beyond GEO, e from 0 to 0.9,
// every orientation) so that branch prediction cannot learn one case.
//
// ElementsToState is measured beside a plain textbook implementation of the
// same formulas without any fault checks, on the same orbits, the same
// number of calls each (kCallsPerRun), each result kept by DoNotOptimize,
// in repetitions run in random interleaved order; the ratio of the medians
// is printed after the table. BM_ElementsToStateAgainstTextbook measures the
// two pass by pass in one loop, taking turns at which goes first, so that
// a change of the machine's load between runs does not enter its ratio
// (the ratio counter: the sum of our passes' times over the sum of the
// textbook's).
//
// Run: build/bench/kepler/bench_kepler (defaults: 15 repetitions, random
// interleaving; any --benchmark_* option given overrides them)
#include "bench/support/RatioReporter.h"
#include "matem/Constants.h"
#include "matem/Kepler.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kOrbits = 4096;  // a power of two: the index wraps with a mask
// Calls per run of the two single benchmarks: the same for both, a whole
// number of passes over the orbits.
constexpr std::int64_t kCallsPerRun = 512 * kOrbits;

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
BENCHMARK(BM_ElementsToState)->Iterations(kCallsPerRun);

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
BENCHMARK(BM_TextbookElementsToState)->Iterations(kCallsPerRun);

// Seconds of one pass of `convert` over every orbit.
template <class TConvert>
double PassSeconds(const std::vector<matem::TOrbitElements>& elements, TConvert convert) {
  const auto start = std::chrono::steady_clock::now();
  for (const matem::TOrbitElements& el : elements) benchmark::DoNotOptimize(convert(el));
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// One iteration: a pass of each over the same orbits, the first of the two
// taking turns; the iteration's time is both passes.
void BM_ElementsToStateAgainstTextbook(benchmark::State& state) {
  const auto elements = SampleElements();
  double ours = 0.0, textbook = 0.0;
  bool oursFirst = true;
  for (auto _ : state) {
    const auto library = [](const matem::TOrbitElements& el) { return matem::ElementsToState(el); };
    const auto anchor = [](const matem::TOrbitElements& el) { return TextbookElementsToState(el); };
    if (oursFirst) {
      ours += PassSeconds(elements, library);
      textbook += PassSeconds(elements, anchor);
    } else {
      textbook += PassSeconds(elements, anchor);
      ours += PassSeconds(elements, library);
    }
    oursFirst = !oursFirst;
  }
  const double calls = static_cast<double>(state.iterations()) * static_cast<double>(kOrbits);
  state.counters["ours_ns"] = 1e9 * ours / calls;
  state.counters["textbook_ns"] = 1e9 * textbook / calls;
  state.counters["ratio"] = ours / textbook;
}
BENCHMARK(BM_ElementsToStateAgainstTextbook)->Iterations(256);

}  // namespace

int main(int argc, char** argv) {
  // Repetitions in random interleaved order unless the command line says
  // otherwise: options given later override these.
  std::vector<std::string> options{argv[0], "--benchmark_repetitions=15", "--benchmark_enable_random_interleaving=true",
                                   "--benchmark_report_aggregates_only=true"};
  for (int k = 1; k < argc; ++k) options.emplace_back(argv[k]);
  std::vector<char*> args;
  for (std::string& o : options) args.push_back(o.data());
  int count = static_cast<int>(args.size());
  return bench::RunWithRatios(count, args.data(), "ours/textbook",
                              {{"BM_ElementsToState", "BM_TextbookElementsToState"}});
}
