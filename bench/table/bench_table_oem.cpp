// The table's results saved as an OEM: a million converted rows of
// gcrs-to-j2000 written through the streaming writer, against the anchor,
// the same message made whole in memory and written by odm::WriteKvn, as the
// window did before. Both give the same text to a sink that only counts its
// bytes (no disk), so the time is the making of the text; beside the time,
// the peak of the heap each one takes above the converted table (counted by
// this program's operator new), which is the point: bounded for the stream,
// some hundreds of MiB for the whole message.
//
//   build/bench/table/bench_table_oem

#include "bench/support/RatioReporter.h"
#include "odm/OdmWriter.h"
#include "odm/OemStreamWriter.h"
#include "tablecore/OdmEphemeris.h"
#include "tablecore/TableRowConverter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <string>
#include <variant>
#include <vector>

namespace {

// The heap's bytes in use and their peak, by every operator new of the run.
std::atomic<std::size_t> gHeapBytes{0}, gHeapPeak{0};

}  // namespace

void* operator new(std::size_t size) {
  void* p = std::malloc(size == 0 ? 1 : size);
  if (!p) throw std::bad_alloc();
  const std::size_t now = gHeapBytes += malloc_usable_size(p);
  std::size_t peak = gHeapPeak.load();
  while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now)) {
  }
  return p;
}
void operator delete(void* p) noexcept {
  if (!p) return;
  gHeapBytes -= malloc_usable_size(p);
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }

namespace {

constexpr std::size_t kRows = 1000000;
constexpr double kMiB = 1024.0 * 1024.0;

struct TConverted {
  table::TTableStore store;
  table::TTableSettings settings;
};

// A low orbit's GCRS states a second apart, converted once.
const TConverted& Converted() {
  static const TConverted* converted = [] {
    auto* c = new TConverted;
    std::string text;
    text.reserve(kRows * 80);
    char line[160];
    for (std::size_t i = 0; i < kRows; ++i) {
      std::snprintf(line, sizeof line,
                    "2024-03-%02zuT%02zu:%02zu:%02zu %.6f %.6f 4347.035257 %.4f 6416.2983 3451.3303\n", 1 + i / 86400,
                    i / 3600 % 24, i / 60 % 60, i % 60, 6778.137 + 1e-3 * double(i), -1459.404184 + 1e-4 * double(i),
                    -1129.9494 + 1e-3 * double(i));
      text += line;
    }
    c->store.Load(text);
    c->settings.conversion = rows::EConversion::GcrsToJ2000;
    c->store.ResetResults(rows::Info(c->settings.conversion).results.size());
    table::TRowConverter converter(c->settings);
    std::vector<table::TRowMessage> messages;
    converter.ConvertRun(c->store, 0, c->store.RowCount(), messages);
    c->store.Publish(c->store.RowCount(), std::move(messages));
    return c;
  }();
  return *converted;
}

table::TEphemerisNames Names() {
  table::TEphemerisNames names;
  names.creationDate = "2024-03-12T00:00:00";
  return names;
}

// Runs `write` per iteration, the heap's peak above its level before it
// kept as a counter.
template <class TWrite>
void Measure(benchmark::State& state, TWrite write) {
  const TConverted& c = Converted();
  double peak = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const std::size_t before = gHeapBytes.load();
    gHeapPeak = before;
    bytes = write(c);
    peak = std::max(peak, double(gHeapPeak.load() - before) / kMiB);
  }
  state.counters["peak_MiB"] = peak;
  state.counters["text_MiB"] = double(bytes) / kMiB;
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}

void BM_StreamedMessage(benchmark::State& state) {
  Measure(state, [](const TConverted& c) {
    std::size_t bytes = 0;
    odm::TOemStreamWriter writer(odm::EForm::Kvn, [&bytes](std::string_view piece) {
      bytes += piece.size();
      return true;
    });
    const auto written = table::WriteResultsAsEphemeris(c.store, c.settings, Names(), writer);
    if (!std::holds_alternative<table::TEphemerisWritten>(written) || !writer.Finish()) std::abort();
    return bytes;
  });
}
BENCHMARK(BM_StreamedMessage)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_WholeMessage(benchmark::State& state) {
  Measure(state, [](const TConverted& c) {
    const auto made = table::ResultsAsEphemeris(c.store, c.settings, Names());
    const std::string text = odm::WriteKvn(std::get<table::TEphemeris>(made).message);
    benchmark::DoNotOptimize(text.data());
    return text.size();
  });
}
BENCHMARK(BM_WholeMessage)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> options{argv[0], "--benchmark_repetitions=3", "--benchmark_report_aggregates_only=true"};
  for (int k = 1; k < argc; ++k) options.emplace_back(argv[k]);
  std::vector<char*> args;
  for (std::string& o : options) args.push_back(o.data());
  int count = static_cast<int>(args.size());
  return bench::RunWithRatios(count, args.data(), "streamed/whole message",
                              {{"BM_StreamedMessage", "BM_WholeMessage"}});
}
