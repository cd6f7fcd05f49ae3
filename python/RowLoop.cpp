#include "python/RowLoop.h"

#include "batch/CheckedConversion.h"
#include "batch/Conversion.h"
#include "batch/Options.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <limits>
#include <thread>

namespace pyorbconv {

namespace {

// The row's checks, in the order the batch converter makes them: the date,
// the time since freezing and the typed values as read, then the
// conversion, then its results. False with the reason when one fails,
// worded as orbconv-batch words it (batch/CheckedConversion.h).
class TRowConverter {
public:
  TRowConverter(const batch::TConverterSettings& settings, const TRowsIn& in)
      : converter_(settings),
        iau_(batch::Info(settings.conversion).iauFrames
                 ? std::make_unique<batch::TIauConverter>(settings.conversion, in.earthOrientation)
                 : nullptr),
        in_(in),
        typedNames_(TypedColumnNames(settings)),
        conversion_(settings.conversion) {}

  bool Convert(std::size_t row, batch::TRowResult& result, std::string& reason) {
    batch::TRowInput input;
    if (!DateOfRow(in_.dates, row, input.date, reason, memo_)) return false;
    if (in_.sinceFreeze != nullptr) {
      input.sinceFreeze = in_.sinceFreeze[in_.oneSinceFreeze ? 0 : row];
      if (!std::isfinite(input.sinceFreeze)) return NotFinite(std::string(batch::kSinceFreezeColumn.name), input.sinceFreeze, reason);
    }
    const double* typed = in_.values + row * in_.typed;
    for (std::size_t k = 0; k < in_.typed; ++k) {
      if (!std::isfinite(typed[k])) return NotFinite(typedNames_[k], typed[k], reason);
      input.values[k] = typed[k];
    }

    std::size_t count = 0;
    const auto failure = iau_ ? batch::ConvertChecked(*iau_, input, result, count)
                              : batch::ConvertChecked(converter_, input, result, count);
    if (failure) {
      reason = batch::FailureText(*failure, conversion_);
      return false;
    }
    return true;
  }

  unsigned Notices() const { return iau_ ? iau_->Notices() : 0; }

private:
  // A row of text cannot hold a NaN or an infinity; an array can, and such a
  // value fails its row as a value beyond the double range fails it there.
  static bool NotFinite(const std::string& name, double x, std::string& reason) {
    reason = name + ": not a finite number: " + (std::isnan(x) ? "nan" : x > 0 ? "inf" : "-inf");
    return false;
  }

  batch::TConverter converter_;
  std::unique_ptr<batch::TIauConverter> iau_;  // the IAU frames' conversions
  const TRowsIn& in_;
  std::vector<std::string> typedNames_;
  batch::EConversion conversion_;
  TDayMemo memo_;
};

}  // namespace

std::optional<TRowFailure> ConvertRows(const batch::TConverterSettings& settings, const TRowsIn& in,
                                       std::size_t first, std::size_t last, const TRowsOut& out) {
  TRowConverter converter(settings, in);
  std::optional<TRowFailure> firstFailure;
  batch::TRowResult result;
  std::string reason;
  for (std::size_t row = first; row < last; ++row) {
    double* target = out.values + row * out.columns;
    if (converter.Convert(row, result, reason)) {
      for (std::size_t k = 0; k < out.columns; ++k) target[k] = result[k];
      if (out.failed != nullptr) out.failed[row] = 0;
      continue;
    }
    if (!firstFailure) firstFailure = TRowFailure{row, reason};
    if (out.failed == nullptr) break;
    for (std::size_t k = 0; k < out.columns; ++k) target[k] = std::numeric_limits<double>::quiet_NaN();
    out.failed[row] = 1;
  }
  if (out.notices != nullptr) *out.notices = converter.Notices();
  return firstFailure;
}

std::optional<TRowFailure> ConvertRowsInJobs(const batch::TConverterSettings& settings, const TRowsIn& in,
                                             const TRowsOut& out, unsigned jobs) {
  const std::size_t most = std::max<std::size_t>(1, (in.rows + kRowsPerJob - 1) / kRowsPerJob);
  const std::size_t count = std::clamp<std::size_t>(jobs, 1, most);
  std::vector<std::optional<TRowFailure>> failures(count);
  std::vector<std::exception_ptr> errors(count);  // out of memory, say: raised in the caller
  const auto range = [&](std::size_t job) { return in.rows * job / count; };
  std::vector<unsigned> notices(count, 0);  // each job's own, gathered below
  const auto run = [&](std::size_t job) {
    TRowsOut mine = out;
    mine.notices = &notices[job];
    try {
      failures[job] = ConvertRows(settings, in, range(job), range(job + 1), mine);
    } catch (...) {
      errors[job] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> threads;
    threads.reserve(count - 1);
    for (std::size_t job = 1; job < count; ++job) threads.emplace_back(run, job);
    run(0);
  }  // the threads join here
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
  if (out.notices != nullptr)
    for (const unsigned n : notices) *out.notices |= n;
  for (std::optional<TRowFailure>& f : failures)
    if (f) return std::move(f);
  return std::nullopt;
}

std::vector<std::string> TypedColumnNames(const batch::TConverterSettings& settings) {
  batch::TOptions options;
  options.conversion = settings.conversion;
  options.modes = settings.modes;
  // Given as options, the date and the time since freezing are no columns.
  options.date = matem::TCalendarTime{};
  options.sinceFreeze = 0.0;
  return batch::InputColumnNames(options);
}

std::vector<std::string> ResultColumnNames(batch::EConversion conversion) {
  std::vector<std::string> names;
  for (const batch::TColumn& c : batch::Info(conversion).results) names.emplace_back(c.name);
  return names;
}

}  // namespace pyorbconv
