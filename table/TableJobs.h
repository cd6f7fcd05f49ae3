#pragma once
// The table's long work, off the window's thread: converting every row,
// writing the table to a file, writing its results as an OEM. Each runs on a QThread of its own, checks
// the cancel flag between runs of rows and hands its progress to the window's
// thread, where `progress` and `finished` are called.

#include "odm/OemStreamWriter.h"
#include "tablecore/OdmEphemeris.h"
#include "tablecore/TableColumns.h"
#include "tablecore/TableExport.h"
#include "tablecore/TableStore.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

class QThread;

namespace table {

// Rows converted or written between two looks at the cancel flag and two
// progress reports: a few milliseconds of work.
inline constexpr std::size_t kRowsPerRun = 4096;

// How a job ended.
struct TJobEnd {
  bool cancelled = false;
  QString text;  // what a copy job made, for the clipboard
  // Why the job failed: a file that could not be written, or an error
  // that ended the conversion.
  std::optional<QString> failure;
};

// What an ephemeris save wrote, or why the results are no ephemeris.
using TEphemerisSaved = std::variant<TEphemerisWritten, TEphemerisRefusal>;

class TTableJob : public QObject {
  Q_OBJECT

public:
  using TProgress = std::function<void(std::size_t done)>;
  using TFinished = std::function<void(const TJobEnd& end)>;

  explicit TTableJob(QObject* parent = nullptr);
  ~TTableJob() override;  // cancels and waits

  bool Running() const { return thread_ != nullptr; }

  // Converts every row of `store` with `settings`; the store's results are
  // reset first. Rows reach the store (Publish) in runs as they finish.
  void StartConversion(TTableStore& store, const TTableSettings& settings, TProgress progress, TFinished finished);

  // Writes every row of `store` to `path`, replacing the file whole: a
  // cancelled or failed write leaves the old file as it was (or none).
  void StartSave(const TTableStore& store, const TTableSettings& settings, EExportFormat format, const QString& path,
                 TProgress progress, TFinished finished);

  // Writes the results of `store` as an OEM (tablecore/OdmEphemeris.h) to
  // `path`, line by line, replacing the file whole: a refusal found on the
  // way, a cancel or a failed write leaves the old file as it was (or none).
  // `finished` is told how the job ended and what was written or refused.
  void StartEphemerisSave(const TTableStore& store, const TTableSettings& settings, TEphemerisNames names,
                          odm::EForm form, const QString& path, TProgress progress,
                          std::function<void(const TJobEnd& end, const TEphemerisSaved& saved)> finished);

  // Formats rows `spans` of `store`, `columns` of them, as tab-separated
  // text with a header row: the copy of a large selection.
  void StartCopy(const TTableStore& store, const TTableSettings& settings, TExportColumns columns, TRowSpans spans,
                 TProgress progress, TFinished finished);

  // Asks the running job to stop after its current run of rows.
  void Cancel() { cancel_->store(true); }

  // Waits until no job runs; the window's thread's events are processed.
  void Wait();

signals:
  // After a job's `finished` was called.
  void Ended();

private:
  void Start(std::function<TJobEnd(std::atomic<bool>& cancel)> work, TFinished finished);

  QThread* thread_ = nullptr;
  std::shared_ptr<std::atomic<bool>> cancel_;
};

}  // namespace table
