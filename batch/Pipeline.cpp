#include "batch/Pipeline.h"

#include "batch/BlockReader.h"
#include "batch/RowProcessor.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace batch {

namespace {

// Writes a block's result, and puts it out at once when the input waits.
bool WriteOut(const TRunSinks& sinks, const rows::TBlockResult& result, bool inputWaits) {
  return sinks.write(result) && (!inputWaits || !sinks.flush || sinks.flush());
}

void Add(TRunTotals& totals, const rows::TBlockResult& r) {
  totals.converted += r.converted;
  totals.failed += r.failed;
  totals.inputFailed = totals.inputFailed || r.inputFailed;
  totals.stopped = totals.stopped || r.stopped;
}

// The failed rows a block may still have before the run stops there
// (--max-errors), 0 for no bound.
std::uint64_t FailuresLeft(const TOptions& options, const TRunTotals& totals) {
  return options.maxErrors == 0 ? 0 : options.maxErrors - std::min(totals.failed, options.maxErrors - 1);
}

TRunTotals RunSerial(const TOptions& options, const TRunSinks& sinks, std::size_t blockBytes) {
  TBlockReader reader(options.files, options.header, blockBytes);
  TRowProcessor processor(options);
  rows::TBlock block;
  rows::TBlockResult result;
  TRunTotals totals;
  while (!totals.stopped && reader.Next(block)) {
    processor.Process(block, result, FailuresLeft(options, totals));
    if (!WriteOut(sinks, result, reader.Waits())) {
      totals.outputFailed = totals.stopped = true;
      break;
    }
    Add(totals, result);
  }
  return totals;
}

// One slot of the ring of blocks in flight.
struct TSlot {
  rows::TBlock block;
  rows::TBlockResult result;
  bool done = false;
  bool inputWaits = false;  // the reader's Waits() for this block
};

class TParallelRun {
public:
  TParallelRun(const TOptions& options, const TRunSinks& sinks, std::size_t blockBytes)
      : options_(options),
        sinks_(sinks),
        reader_(options.files, options.header, blockBytes),
        slots_(2 * options.jobs + 2) {}

  TRunTotals Run() {
    std::vector<std::thread> workers;
    workers.reserve(options_.jobs);
    for (unsigned k = 0; k < options_.jobs; ++k) workers.emplace_back([this] { Work(); });
    std::thread writer([this] { Write(); });
    Read();
    for (std::thread& t : workers) t.join();
    writer.join();
    return totals_;
  }

private:
  void Read() {
    while (true) {
      std::unique_lock lock(mutex_);
      slotFree_.wait(lock, [&] { return stop_ || read_ - written_ < slots_.size(); });
      if (stop_) break;
      TSlot& slot = slots_[read_ % slots_.size()];
      lock.unlock();
      // Only the reader touches a free slot's block, so it fills it unlocked.
      const bool more = reader_.Next(slot.block);
      lock.lock();
      if (!more) break;
      slot.done = false;
      slot.inputWaits = reader_.Waits();
      work_.push_back(read_++);
      workReady_.notify_one();
    }
    std::lock_guard lock(mutex_);
    readDone_ = true;
    workReady_.notify_all();
    resultReady_.notify_all();
  }

  void Work() {
    TRowProcessor processor(options_);
    while (true) {
      std::unique_lock lock(mutex_);
      workReady_.wait(lock, [&] { return stop_ || !work_.empty() || readDone_; });
      if (stop_ || work_.empty()) return;
      const std::uint64_t seq = work_.front();
      work_.pop_front();
      TSlot& slot = slots_[seq % slots_.size()];
      lock.unlock();
      processor.Process(slot.block, slot.result);
      lock.lock();
      slot.done = true;
      resultReady_.notify_all();
    }
  }

  void Write() {
    while (true) {
      std::unique_lock lock(mutex_);
      resultReady_.wait(lock, [&] {
        return (written_ < read_ && slots_[written_ % slots_.size()].done) || (readDone_ && written_ == read_);
      });
      if (written_ == read_) return;  // everything read is written
      TSlot& slot = slots_[written_ % slots_.size()];
      lock.unlock();
      LimitFailures(slot);
      if (WriteOut(sinks_, slot.result, slot.inputWaits))
        Add(totals_, slot.result);
      else
        totals_.outputFailed = totals_.stopped = true;
      lock.lock();
      ++written_;
      if (totals_.stopped) {
        // Nothing after the failed row or write is written; the other
        // threads end.
        stop_ = true;
        workReady_.notify_all();
        slotFree_.notify_all();
        return;
      }
      slotFree_.notify_one();
    }
  }

  // A block converted without knowing the failures before it is converted
  // again, here in input order, when it holds the row that reaches
  // --max-errors: it ends there.
  void LimitFailures(TSlot& slot) {
    if (options_.maxErrors == 0 || totals_.failed + slot.result.failed < options_.maxErrors) return;
    if (!limiter_) limiter_.emplace(options_);
    limiter_->Process(slot.block, slot.result, FailuresLeft(options_, totals_));
  }

  const TOptions& options_;
  const TRunSinks& sinks_;
  std::optional<TRowProcessor> limiter_;  // the writer's, for LimitFailures
  TBlockReader reader_;
  std::vector<TSlot> slots_;
  std::deque<std::uint64_t> work_;
  std::mutex mutex_;
  std::condition_variable slotFree_, workReady_, resultReady_;
  std::uint64_t read_ = 0;     // blocks handed out
  std::uint64_t written_ = 0;  // blocks written
  bool readDone_ = false;
  bool stop_ = false;
  TRunTotals totals_;
};

}  // namespace

TRunTotals RunConversion(const TOptions& options, const TRunSinks& sinks, std::size_t blockBytes) {
  if (options.jobs <= 1) return RunSerial(options, sinks, blockBytes);
  TParallelRun run(options, sinks, blockBytes);
  return run.Run();
}

}  // namespace batch
