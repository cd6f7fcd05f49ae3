#include "table/TableJobs.h"

#include "io/WholeFile.h"
#include "platform/FileStore.h"
#include "tablecore/TableRowConverter.h"

#include <QEventLoop>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace table {

namespace {

// The file is written in pieces of about this many bytes.
constexpr std::size_t kWriteBytes = 1 << 20;

// Runs `fn` on the thread of `context` (the window's), unless it is gone.
template <class Fn>
void OnWindowThread(QObject* context, Fn fn) {
  QMetaObject::invokeMethod(context, std::move(fn), Qt::QueuedConnection);
}

}  // namespace

TTableJob::TTableJob(QObject* parent) : QObject(parent), cancel_(std::make_shared<std::atomic<bool>>(false)) {}

TTableJob::~TTableJob() {
  if (thread_) {
    Cancel();
    thread_->wait();
    delete thread_;
  }
}

void TTableJob::Wait() {
  if (!thread_) return;
  QEventLoop loop;
  connect(this, &TTableJob::Ended, &loop, &QEventLoop::quit);
  loop.exec();
}

void TTableJob::Start(std::function<TJobEnd(std::atomic<bool>& cancel)> work, TFinished finished) {
  cancel_ = std::make_shared<std::atomic<bool>>(false);
  auto end = std::make_shared<TJobEnd>();
  thread_ = QThread::create([work = std::move(work), cancel = cancel_, end] {
    // Nothing may escape the thread: an unexpected error ends the job and
    // is reported like a failed write.
    try {
      *end = work(*cancel);
    } catch (const std::exception& error) {
      end->failure = QString::fromUtf8(error.what());
    } catch (...) {
      end->failure = QStringLiteral("Непредвиденная ошибка");
    }
  });
  connect(thread_, &QThread::finished, this, [this, end, finished = std::move(finished)] {
    thread_->deleteLater();
    thread_ = nullptr;
    finished(*end);
    emit Ended();
  });
  thread_->start();
}

void TTableJob::StartConversion(TTableStore& store, const TTableSettings& settings, TProgress progress,
                                TFinished finished) {
  TRowConverter probe(settings);
  store.ResetResults(probe.ResultCount());
  // The runs are handed over in order; the job's end comes after the last.
  Start(
      [this, &store, settings, progress](std::atomic<bool>& cancel) {
        TRowConverter converter(settings);
        const std::size_t rows = store.RowCount();
        TJobEnd end;
        for (std::size_t first = 0; first < rows; first += kRowsPerRun) {
          if (cancel.load(std::memory_order_relaxed)) {
            end.cancelled = true;
            break;
          }
          const std::size_t last = std::min(rows, first + kRowsPerRun);
          std::vector<TRowMessage> messages;
          converter.ConvertRun(store, first, last, messages);
          OnWindowThread(this, [&store, last, progress,
                                m = std::make_shared<std::vector<TRowMessage>>(std::move(messages))]() mutable {
            store.Publish(last, std::move(*m));
            progress(last);
          });
        }
        return end;
      },
      std::move(finished));
}

void TTableJob::StartSave(const TTableStore& store, const TTableSettings& settings, EExportFormat format,
                          const QString& path, TProgress progress, TFinished finished) {
  Start(
      [this, &store, settings, format, path, progress](std::atomic<bool>& cancel) {
        TJobEnd end;
        io::TWholeFileWriter file(platform::SystemPath(path));
        if (file.Failed()) {
          end.failure = platform::FileErrorReason(*file.Error());
          return end;
        }
        TTableWriter writer(store, settings, AllColumns(settings), format);
        std::string piece;
        writer.AppendHeader(piece);
        const std::size_t rows = store.RowCount();
        std::size_t row = 0;
        while (row < rows || !piece.empty()) {
          if (cancel.load(std::memory_order_relaxed)) {
            file.Abandon();
            end.cancelled = true;
            return end;
          }
          const std::size_t stop = std::min(rows, row + kRowsPerRun);
          for (; row < stop && piece.size() < kWriteBytes; ++row) writer.AppendRow(piece, row);
          if (!file.Write(piece)) {
            end.failure = platform::FileErrorReason(*file.Error());
            return end;
          }
          piece.clear();
          OnWindowThread(this, [progress, row] { progress(row); });
        }
        if (!file.Commit()) end.failure = platform::FileErrorReason(*file.Error());
        return end;
      },
      std::move(finished));
}

void TTableJob::StartEphemerisSave(const TTableStore& store, const TTableSettings& settings, TEphemerisNames names,
                                   odm::EForm form, const QString& path, TProgress progress,
                                   std::function<void(const TJobEnd& end, const TEphemerisSaved& saved)> finished) {
  auto saved = std::make_shared<TEphemerisSaved>();
  Start(
      [this, &store, settings, names = std::move(names), form, path, progress, saved](std::atomic<bool>& cancel) {
        TJobEnd end;
        io::TWholeFileWriter file(platform::SystemPath(path));
        if (file.Failed()) {
          end.failure = platform::FileErrorReason(*file.Error());
          return end;
        }
        odm::TOemStreamWriter writer(form, [&file](std::string_view piece) { return file.Write(piece); });
        *saved = WriteResultsAsEphemeris(store, settings, names, writer, [&](std::size_t walked) {
          OnWindowThread(this, [progress, walked] { progress(walked); });
          return !cancel.load(std::memory_order_relaxed) && !file.Failed();
        });
        if (cancel.load(std::memory_order_relaxed)) {
          file.Abandon();
          end.cancelled = true;
        } else if (std::holds_alternative<TEphemerisRefusal>(*saved)) {
          file.Abandon();
        } else if (!writer.Finish() || !file.Commit()) {
          // The writer fails only with its sink, the file.
          end.failure = file.Error() ? platform::FileErrorReason(*file.Error()) : platform::SystemReason(EIO);
        }
        return end;
      },
      [saved, finished = std::move(finished)](const TJobEnd& end) { finished(end, *saved); });
}

void TTableJob::StartCopy(const TTableStore& store, const TTableSettings& settings, TExportColumns columns,
                          TRowSpans spans, TProgress progress, TFinished finished) {
  Start(
      [this, &store, settings, columns = std::move(columns), spans = std::move(spans),
       progress](std::atomic<bool>& cancel) {
        TJobEnd end;
        TTableWriter writer(store, settings, columns, EExportFormat::Tsv);
        std::string text;
        writer.AppendHeader(text);
        std::size_t written = 0;
        for (const auto& [first, last] : spans)
          for (std::size_t row = first; row <= last; ++row) {
            writer.AppendRow(text, row);
            if (++written % kRowsPerRun != 0) continue;
            if (cancel.load(std::memory_order_relaxed)) {
              end.cancelled = true;
              return end;
            }
            OnWindowThread(this, [progress, written] { progress(written); });
          }
        // The wide text is made here too, not on the window's thread.
        end.text = QString::fromStdString(text);
        return end;
      },
      std::move(finished));
}

}  // namespace table
