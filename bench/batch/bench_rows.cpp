// The row processor per row: split, read, convert, write, for the two
// conversions of the end-to-end benchmark (run_batch_bench.py), without the
// file reading and writing around it.

#include "fault/DomainError.h"
#include "batch/Options.h"
#include "batch/RowProcessor.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// A block of rows sampled along a low orbit, ten seconds apart.
batch::TBlock MakeBlock(int rows, bool withDate) {
  batch::TBlock block;
  char line[200];
  for (int k = 0; k < rows; ++k) {
    const double a = 0.0011 * 10.0 * k;
    const int n = withDate ? std::snprintf(line, sizeof line, "2024-03-01T%02d:%02d:%02d ", k / 360 % 24, k / 6 % 60,
                                           k % 6 * 10)
                           : 0;
    std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%.6f %.6f %.6f %.6f %.6f %.6f\n",
                  6878.137 * std::cos(a), 4275.0 * std::sin(a), 5388.0 * std::sin(a), -7612.6 * std::sin(a),
                  4731.0 * std::cos(a), 5963.0 * std::cos(a));
    block.text += line;
  }
  return block;
}

void RunRows(benchmark::State& state, std::vector<std::string_view> args, bool withDate) {
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  const batch::TCommandLine c = batch::ParseCommandLine(args, 1);
  batch::TRowProcessor processor(c.options);
  const int rows = 4096;
  const batch::TBlock block = MakeBlock(rows, withDate);
  batch::TBlockResult result;
  for (auto _ : state) {
    processor.Process(block, result);
    benchmark::DoNotOptimize(result.out.data());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void AskToJ2000(benchmark::State& state) { RunRows(state, {"ask-to-j2000"}, true); }
void StateToElements(benchmark::State& state) { RunRows(state, {"state-to-elements"}, false); }
void AskToGvsk(benchmark::State& state) { RunRows(state, {"ask-to-gvsk", "--earth-radius", "6371"}, true); }

}  // namespace

BENCHMARK(AskToJ2000);
BENCHMARK(StateToElements);
BENCHMARK(AskToGvsk);
