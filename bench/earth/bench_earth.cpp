// Precession-nutation matrix, nutation and sidereal angle, ours against
// ERFA's eraPnm80, eraNut80 and eraGmst82 over the same spread of dates, in
// one run. After the table it prints each pair's ratio ours/ERFA of the
// time per call.

#include "matem/JulianDate.h"
#include "matem/Nutation.h"
#include "matem/PrecessionNutation.h"
#include "matem/Sidereal.h"

#include <benchmark/benchmark.h>
#include <erfa.h>

#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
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
      matem::TCalendarTime c{static_cast<double>(year(generator)), static_cast<double>(month(generator)),
                             static_cast<double>(day(generator)), static_cast<double>(hour(generator)),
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

// The console table as usual, keeping each benchmark's time per call for
// the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // With --benchmark_repetitions the median stands for the benchmark.
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const std::string& name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        nanoseconds_[name] = run.GetAdjustedRealTime();
        medians_.insert(name);
      } else if (run.run_type == Run::RT_Iteration && medians_.count(name) == 0) {
        nanoseconds_[name] = run.GetAdjustedRealTime();
      }
    }
  }

  void PrintRatios() const {
    const std::pair<const char*, const char*> pairs[] = {
        {"BM_PrecessionNutationMatrix", "BM_eraPnm80"},
        {"BM_NutationMatrix", "BM_eraNut80"},
        {"BM_SiderealAngle", "BM_eraGmst82"},
    };
    std::printf("\nRatio ours/ERFA (time per call):\n");
    for (const auto& [ours, theirs] : pairs) {
      const auto a = nanoseconds_.find(ours), b = nanoseconds_.find(theirs);
      if (a == nanoseconds_.end() || b == nanoseconds_.end()) continue;
      std::printf("  %-28s %9.1f ns  %-12s %9.1f ns  ratio %.3f\n", ours, a->second, theirs, b->second,
                  a->second / b->second);
    }
  }

private:
  std::map<std::string, double> nanoseconds_;
  std::set<std::string> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
