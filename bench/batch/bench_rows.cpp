// The row processor per row: split, read, convert, write, for the two
// conversions of the end-to-end benchmark (run_batch_bench.py), without the
// file reading and writing around it.

#include "batch/Options.h"
#include "batch/RowProcessor.h"
#include "fault/DomainError.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The days of a block's rows: those of a spacecraft sampled every ten
// seconds (sorted), those of a catalogue of objects at their own epochs
// within six weeks (repeating out of order), or a new one on every row.
enum class EDays { None, Sorted, Repeating, NewEachRow };

// A block of rows sampled along a low orbit, ten seconds apart.
rows::TBlock MakeBlock(int rows, EDays days) {
  rows::TBlock block;
  char line[200];
  for (int k = 0; k < rows; ++k) {
    const double a = 0.0011 * 10.0 * k;
    // Days counted from 2024-01-01 in months of 28 days: every date valid.
    const int day = days == EDays::Repeating ? 56 + k * 7919 % 42 : days == EDays::NewEachRow ? k : 60;
    const int n = days == EDays::None
                      ? 0
                      : std::snprintf(line, sizeof line, "%04d-%02d-%02dT%02d:%02d:%02d ", 2024 + day / 336,
                                      day / 28 % 12 + 1, day % 28 + 1, k / 360 % 24, k / 6 % 60, k % 6 * 10);
    std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%.6f %.6f %.6f %.6f %.6f %.6f\n",
                  6878.137 * std::cos(a), 4275.0 * std::sin(a), 5388.0 * std::sin(a), -7612.6 * std::sin(a),
                  4731.0 * std::cos(a), 5963.0 * std::cos(a));
    block.text += line;
  }
  return block;
}

void RunRows(benchmark::State& state, std::vector<std::string_view> args, EDays days) {
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  const batch::TCommandLine c = batch::ParseCommandLine(args, 1);
  batch::TRowProcessor processor(c.options);
  const int rows = 4096;
  const rows::TBlock block = MakeBlock(rows, days);
  rows::TBlockResult result;
  for (auto _ : state) {
    processor.Process(block, result);
    benchmark::DoNotOptimize(result.out.data());
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void AskToJ2000(benchmark::State& state) { RunRows(state, {"ask-to-j2000"}, EDays::Sorted); }
void AskToJ2000DaysOutOfOrder(benchmark::State& state) { RunRows(state, {"ask-to-j2000"}, EDays::Repeating); }
void AskToJ2000NewDayPerRow(benchmark::State& state) { RunRows(state, {"ask-to-j2000"}, EDays::NewEachRow); }
void StateToElements(benchmark::State& state) { RunRows(state, {"state-to-elements"}, EDays::None); }
void AskToGvsk(benchmark::State& state) { RunRows(state, {"ask-to-gvsk", "--earth-radius", "6371"}, EDays::Sorted); }

}  // namespace

BENCHMARK(AskToJ2000);
BENCHMARK(AskToJ2000DaysOutOfOrder);
BENCHMARK(AskToJ2000NewDayPerRow);
BENCHMARK(StateToElements);
BENCHMARK(AskToGvsk);
