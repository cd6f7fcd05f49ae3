// Each frame conversion per call, with the date work done once (as the pure
// conversions take it) and with it (as one press of a button does it).

#include "frames/Frames.h"
#include "matem/Kepler.h"

#include <benchmark/benchmark.h>

namespace {

const matem::TCalendarTime kDate{2024, 2, 29, 17, 45, 30.25};
const matem::TStateVector kLeo{{4321123.0, -5012456.0, 2150789.0}, {5234.5, 3891.2, -3012.7}};
constexpr double kSinceFreezing = 300.0;

void BM_PrecessionNutationOfDate(benchmark::State& state) {
  matem::TCalendarTime date = kDate;
  for (auto _ : state) {
    benchmark::DoNotOptimize(date);
    benchmark::DoNotOptimize(frames::PrecessionNutationOfDate(date));
  }
}
BENCHMARK(BM_PrecessionNutationOfDate);

void BM_SiderealAngleOfDate(benchmark::State& state) {
  matem::TCalendarTime date = kDate;
  for (auto _ : state) {
    benchmark::DoNotOptimize(date);
    benchmark::DoNotOptimize(frames::SiderealAngleOfDate(date));
  }
}
BENCHMARK(BM_SiderealAngleOfDate);

template <class Convert>
void RunConversion(benchmark::State& state, Convert convert) {
  matem::TStateVector s = kLeo;
  for (auto _ : state) {
    benchmark::DoNotOptimize(s);
    benchmark::DoNotOptimize(convert(s));
  }
}

void BM_J2000ToAbsolute(benchmark::State& state) {
  const matem::TMatrix pn = frames::PrecessionNutationOfDate(kDate);
  RunConversion(state, [&](const matem::TStateVector& s) { return frames::J2000ToAbsolute(pn, s); });
}
BENCHMARK(BM_J2000ToAbsolute);

void BM_AbsoluteToJ2000(benchmark::State& state) {
  const matem::TMatrix pn = frames::PrecessionNutationOfDate(kDate);
  RunConversion(state, [&](const matem::TStateVector& s) { return frames::AbsoluteToJ2000(pn, s); });
}
BENCHMARK(BM_AbsoluteToJ2000);

void BM_AbsoluteToGreenwich(benchmark::State& state) {
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(kDate);
  RunConversion(state, [&](const matem::TStateVector& s) { return frames::AbsoluteToGreenwich(angle, s); });
}
BENCHMARK(BM_AbsoluteToGreenwich);

void BM_GreenwichToAbsolute(benchmark::State& state) {
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(kDate);
  RunConversion(state, [&](const matem::TStateVector& s) { return frames::GreenwichToAbsolute(angle, s); });
}
BENCHMARK(BM_GreenwichToAbsolute);

void BM_SphericalPosition(benchmark::State& state) {
  matem::TVector r = kLeo.r;
  for (auto _ : state) {
    benchmark::DoNotOptimize(r);
    benchmark::DoNotOptimize(frames::SphericalPosition(r));
  }
}
BENCHMARK(BM_SphericalPosition);

void BM_AbsoluteToFrozen(benchmark::State& state) {
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(kDate);
  RunConversion(state,
                [&](const matem::TStateVector& s) { return frames::AbsoluteToFrozen(angle, kSinceFreezing, s); });
}
BENCHMARK(BM_AbsoluteToFrozen);

void BM_FrozenToAbsolute(benchmark::State& state) {
  const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(kDate);
  RunConversion(state,
                [&](const matem::TStateVector& s) { return frames::FrozenToAbsolute(angle, kSinceFreezing, s); });
}
BENCHMARK(BM_FrozenToAbsolute);

// What one press computes, from the date onwards.
void BM_PressAbsoluteToJ2000(benchmark::State& state) {
  RunConversion(state, [](const matem::TStateVector& s) {
    return frames::AbsoluteToJ2000(frames::PrecessionNutationOfDate(kDate), s);
  });
}
BENCHMARK(BM_PressAbsoluteToJ2000);

void BM_PressAbsoluteToGreenwichWithPlace(benchmark::State& state) {
  RunConversion(state, [](const matem::TStateVector& s) {
    const matem::TStateVector g = frames::AbsoluteToGreenwich(frames::SiderealAngleOfDate(kDate), s);
    return frames::SphericalPosition(g.r);
  });
}
BENCHMARK(BM_PressAbsoluteToGreenwichWithPlace);

void BM_PressAbsoluteToFrozen(benchmark::State& state) {
  RunConversion(state, [](const matem::TStateVector& s) {
    return frames::AbsoluteToFrozen(frames::SiderealAngleOfDate(kDate), kSinceFreezing, s);
  });
}
BENCHMARK(BM_PressAbsoluteToFrozen);

}  // namespace
