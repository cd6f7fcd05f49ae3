#pragma once
// The console table as usual, keeping each benchmark's time per call, and
// after it the ratio of each pair of benchmarks measured in the same run: our
// routine against the anchor it is measured beside. A benchmark that
// measures both itself and reports a "ratio" counter has that ratio printed
// too (the median with repetitions).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace bench {

// A benchmark of ours and the anchor it is compared with, by function name.
using TBenchmarkPair = std::pair<const char*, const char*>;

class TRatioReporter : public benchmark::ConsoleReporter {
public:
  // `heading` names the ratio, e.g. "ours/ERFA".
  TRatioReporter(std::string heading, std::vector<TBenchmarkPair> pairs)
      : heading_(std::move(heading)), pairs_(std::move(pairs)) {}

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
      const auto counter = run.counters.find("ratio");
      if (counter == run.counters.end()) continue;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        counterRatios_[name] = counter->second.value;
        ratioMedians_.insert(name);
      } else if (run.run_type == Run::RT_Iteration && ratioMedians_.count(name) == 0) {
        counterRatios_[name] = counter->second.value;
      }
    }
  }

  void PrintRatios() const {
    std::printf("\nRatio %s (time per call):\n", heading_.c_str());
    for (const auto& [ours, anchor] : pairs_) {
      const auto a = nanoseconds_.find(ours), b = nanoseconds_.find(anchor);
      if (a == nanoseconds_.end() || b == nanoseconds_.end()) continue;
      std::printf("  %-28s %9.1f ns  %-12s %9.1f ns  ratio %.3f\n", ours, a->second, anchor, b->second,
                  a->second / b->second);
    }
    for (const auto& [name, ratio] : counterRatios_)
      std::printf("  %-28s measured pass by pass in one loop: ratio %.3f\n", name.c_str(), ratio);
  }

private:
  std::string heading_;
  std::vector<TBenchmarkPair> pairs_;
  std::map<std::string, double> nanoseconds_;
  std::set<std::string> medians_;
  std::map<std::string, double> counterRatios_;
  std::set<std::string> ratioMedians_;
};

// Runs the benchmarks named on the command line and prints the ratios.
inline int RunWithRatios(int argc, char** argv, std::string heading, std::vector<TBenchmarkPair> pairs) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter(std::move(heading), std::move(pairs));
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
