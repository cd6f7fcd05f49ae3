// Precession-nutation matrix, nutation and sidereal angle, ours against
// ERFA's eraPnm80, eraNut80 and eraGmst82 over the same spread of dates, in
// one run. After the table it prints each pair's ratio ours/ERFA of the
// time per call.

#include "bench/support/RatioReporter.h"
#include "matem/JulianDate.h"
#include "matem/Nutation.h"
#include "matem/PrecessionNutation.h"
#include "matem/Sidereal.h"

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <random>
#include <vector>

namespace {

// 4096 dates (a power of two, so the index wraps with a mask) from 1900 to
// 2100 with times of day, the same for both sides: no cache of a previous
// date can help either.
struct TDates {
  std::vector<matem::TCalendarTime> calendar;
  std::vector<double> jd0;       // Julian date at 0h UT of each date
  std::vector<double> fraction;  // time of day, days
  std::vector<double> T;         // centuries since J2000.0 at 0h UT
};

constexpr std::size_t kDates = 4096;

const TDates& Dates() {
  static const TDates dates = [] {
    TDates d;
    std::mt19937_64 generator(2024);
    std::uniform_int_distribution<int> year(1900, 2099), month(1, 12), day(1, 28), hour(0, 23), minute(0, 59);
    std::uniform_real_distribution<double> second(0.0, 60.0);
    for (std::size_t k = 0; k < kDates; ++k) {
      matem::TCalendarTime c{static_cast<double>(year(generator)),   static_cast<double>(month(generator)),
                             static_cast<double>(day(generator)),    static_cast<double>(hour(generator)),
                             static_cast<double>(minute(generator)), second(generator)};
      d.calendar.push_back(c);
      d.jd0.push_back(matem::JulianDate0(c));
      d.fraction.push_back((c.hour * 3600.0 + c.minute * 60.0 + c.second) / 86400.0);
      d.T.push_back(matem::CenturiesSinceJ2000(d.jd0.back()));
    }
    return d;
  }();
  return dates;
}

void BM_PrecessionNutationMatrix(benchmark::State& state) {
  const TDates& d = Dates();
  std::size_t k = 0;
  for (auto _ : state) {
    matem::TMatrix m = matem::PrecessionNutationMatrix(d.T[k++ & (kDates - 1)]);
    benchmark::DoNotOptimize(m);
  }
}

void BM_eraPnm80(benchmark::State& state) {
  const TDates& d = Dates();
  std::size_t k = 0;
  for (auto _ : state) {
    double r[3][3];
    eraPnm80(d.jd0[k++ & (kDates - 1)], 0.0, r);
    benchmark::DoNotOptimize(r);
  }
}

void BM_NutationMatrix(benchmark::State& state) {
  const TDates& d = Dates();
  std::size_t k = 0;
  for (auto _ : state) {
    matem::TMatrix m = matem::NutationMatrix(d.T[k++ & (kDates - 1)]);
    benchmark::DoNotOptimize(m);
  }
}

void BM_eraNut80(benchmark::State& state) {
  const TDates& d = Dates();
  std::size_t k = 0;
  for (auto _ : state) {
    double dpsi = 0.0, deps = 0.0;
    eraNut80(d.jd0[k++ & (kDates - 1)], 0.0, &dpsi, &deps);
    benchmark::DoNotOptimize(dpsi);
    benchmark::DoNotOptimize(deps);
  }
}

void BM_SiderealAngle(benchmark::State& state) {
  const TDates& d = Dates();
  std::size_t k = 0;
  for (auto _ : state) {
    matem::TSiderealAngle a = matem::SiderealAngle(d.calendar[k++ & (kDates - 1)]);
    benchmark::DoNotOptimize(a);
  }
}

void BM_eraGmst82(benchmark::State& state) {
  const TDates& d = Dates();
  std::size_t k = 0;
  for (auto _ : state) {
    const std::size_t i = k++ & (kDates - 1);
    double s = eraGmst82(d.jd0[i], d.fraction[i]);
    benchmark::DoNotOptimize(s);
  }
}

BENCHMARK(BM_PrecessionNutationMatrix);
BENCHMARK(BM_eraPnm80);
BENCHMARK(BM_NutationMatrix);
BENCHMARK(BM_eraNut80);
BENCHMARK(BM_SiderealAngle);
BENCHMARK(BM_eraGmst82);

}  // namespace

int main(int argc, char** argv) {
  return bench::RunWithRatios(argc, argv, "ours/ERFA",
                              {{"BM_PrecessionNutationMatrix", "BM_eraPnm80"},
                               {"BM_NutationMatrix", "BM_eraNut80"},
                               {"BM_SiderealAngle", "BM_eraGmst82"}});
}
