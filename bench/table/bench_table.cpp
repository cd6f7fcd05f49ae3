// The table window on a million pasted rows of ask-to-j2000, on the
// offscreen platform: Ctrl+V's paste from the clipboard, the conversion on
// its worker thread, the result table shown (one repaint), timed as wall
// clock; beside it the batch converter's row processor on the same rows as
// the anchor, so the figures can be compared across machines as a ratio.
//
// Counters: paste_ms, convert_ms, show_ms for the parts; longest_stall_ms,
// the longest time the window's thread went without handling an event during
// the conversion; peak_MiB, the process's peak resident memory over the
// timed part, counted from just before the first paste (the generated text
// is in it, as the clipboard's text is in a real paste); copy_all_ms and
// save_all_ms, once after it, for the whole result table.
//
// TableRepaint: the input table repainted (and a cell's tooltip asked for)
// with ordinary rows, the anchor, and with one row holding a 5 MiB cell or
// a 5 MB line of short values, as a hostile paste gives them.

#include "batch/Options.h"
#include "batch/RowProcessor.h"
#include "fault/DomainError.h"
#include "platform/Application.h"
#include "rows/Block.h"
#include "table/TableWindow.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QMimeData>
#include <QTableView>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

constexpr int kRows = 1000000;

// A spacecraft sampled every ten seconds, as an ephemeris column gives it:
// consecutive rows share their day. `separator` between the values.
std::string MakeRows(int count, char separator) {
  std::string text;
  text.reserve(static_cast<std::size_t>(count) * 96);
  char line[200];
  for (int k = 0; k < count; ++k) {
    const long seconds = 10L * k;
    const long day = seconds / 86400, second = seconds % 86400;
    const double a = 0.0011 * static_cast<double>(seconds);
    const int n = std::snprintf(line, sizeof line, "2024-%02ld-%02ldT%02ld:%02ld:%02ld", day / 28 % 12 + 1,
                                day % 28 + 1, second / 3600, second / 60 % 60, second % 60);
    std::snprintf(line + n, sizeof line - static_cast<std::size_t>(n), "%c%.6f%c%.6f%c%.6f%c%.6f%c%.6f%c%.6f\n",
                  separator, 6878.137 * std::cos(a), separator, 4275.0 * std::sin(a), separator, 5388.0 * std::sin(a),
                  separator, -7612.6 * std::sin(a), separator, 4731.0 * std::cos(a), separator, 5963.0 * std::cos(a));
    text += line;
  }
  return text;
}

double PeakMiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0.0;
}

// From here on the peak counts from the memory in use now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void TablePasteConvertShow(benchmark::State& state) {
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  TTableWindow window;
  window.show();
  window.ConversionBox->setCurrentIndex(window.ConversionBox->findText(QStringLiteral("АСК → J2000")));
  {
    auto* mime = new QMimeData;
    mime->setData(QStringLiteral("text/plain"), QByteArray::fromStdString(MakeRows(kRows, '\t')));
    QGuiApplication::clipboard()->setMimeData(mime);
  }
  QCoreApplication::processEvents();
  ResetPeak();

  double paste = 0, convert = 0, show = 0, stall = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    window.Paste();
    const qint64 pasted = clock.nsecsElapsed();

    // How long the window's thread goes without an event while it converts.
    QElapsedTimer sinceTick;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      longest = std::max(longest, sinceTick.nsecsElapsed());
      sinceTick.restart();
    });
    sinceTick.start();
    tick.start();
    window.Convert();
    window.Job()->Wait();
    tick.stop();
    const qint64 converted = clock.nsecsElapsed();

    window.ResultView->scrollToBottom();
    window.ResultView->viewport()->repaint();
    const qint64 shown = clock.nsecsElapsed();
    state.SetIterationTime(static_cast<double>(shown) * 1e-9);
    paste += static_cast<double>(pasted) * 1e-6;
    convert += static_cast<double>(converted - pasted) * 1e-6;
    show += static_cast<double>(shown - converted) * 1e-6;
    stall = std::max(stall, static_cast<double>(longest) * 1e-6);
    if (window.Store().Done() != static_cast<std::size_t>(kRows) || window.Store().FailedCount() != 0)
      state.SkipWithError("not every row converted");
  }
  const double peak = PeakMiB();

  // After the timed part: the whole result table copied and saved, each
  // once, both on the worker.
  QElapsedTimer clock;
  clock.start();
  window.Copy();
  window.Job()->Wait();
  state.counters["copy_all_ms"] = static_cast<double>(clock.nsecsElapsed()) * 1e-6;
  if (QGuiApplication::clipboard()->text().size() < kRows) state.SkipWithError("the copy is not on the clipboard");
  const QString saved = QDir::temp().filePath(QStringLiteral("orbconv-bench-table.tsv"));
  clock.restart();
  window.SaveTo(saved);
  window.Job()->Wait();
  state.counters["save_all_ms"] = static_cast<double>(clock.nsecsElapsed()) * 1e-6;
  QFile::remove(saved);

  const auto n = static_cast<double>(state.iterations());
  state.counters["paste_ms"] = paste / n;
  state.counters["convert_ms"] = convert / n;
  state.counters["show_ms"] = show / n;
  state.counters["longest_stall_ms"] = stall;
  state.counters["peak_MiB"] = peak;
  state.SetItemsProcessed(state.iterations() * kRows);
}

// The anchor: the batch converter's library on the same million rows, text
// in and text out, on one thread.
void BatchRowProcessor(benchmark::State& state) {
  fault::SetDomainErrorReporter(fault::IgnoreDomainError);
  const std::vector<std::string_view> args{"ask-to-j2000"};
  const batch::TCommandLine c = batch::ParseCommandLine(args, 1);
  batch::TRowProcessor processor(c.options);
  rows::TBlock block;
  block.text = MakeRows(kRows, ' ');
  rows::TBlockResult result;
  for (auto _ : state) {
    processor.Process(block, result);
    benchmark::DoNotOptimize(result.out.data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

// What the rows around the long one are.
constexpr char kOrdinaryRow[] = "2024-03-01T12:00:00\t6878.137\t0\t0\t0\t7612.6\t0\n";
constexpr std::size_t kLongBytes = 5u << 20;

enum ELongRow { kNone, kLongCell, kLongLine };

void TableRepaint(benchmark::State& state) {
  std::string text;
  for (int k = 0; k < 20; ++k) text += kOrdinaryRow;
  if (state.range(0) == kLongCell) text += "2024-03-01T12:00:00\t" + std::string(kLongBytes, '7') + "\t0\t0\t0\t0\t0\n";
  if (state.range(0) == kLongLine) {
    std::string line = "2024-03-01T12:00:00";
    while (line.size() < kLongBytes) line += "\t1";
    text += line + "\n";
  }
  TTableWindow window;
  window.resize(1200, 720);
  window.show();
  window.LoadText(QByteArray::fromStdString(text));
  QCoreApplication::processEvents();
  QAbstractItemModel* model = window.InputView->model();
  const QModelIndex longCell = model->index(model->rowCount() - 1, 1);
  for (auto _ : state) {
    window.InputView->viewport()->repaint();
    benchmark::DoNotOptimize(model->data(longCell, Qt::ToolTipRole));
  }
}

}  // namespace

// The table first: its peak memory is then not the anchor's.
BENCHMARK(TablePasteConvertShow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BatchRowProcessor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TableRepaint)->Arg(kNone)->Arg(kLongCell)->Arg(kLongLine)->Unit(benchmark::kMillisecond)->MinTime(0.5);

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
