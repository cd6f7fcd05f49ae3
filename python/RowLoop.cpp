#include "python/RowLoop.h"

#include "conversions/OrbitPanel.h"
#include "rows/Conversion.h"
#include "rows/ElementsRow.h"
#include "rows/RowFaultText.h"
#include "rows/RowLoop.h"
#include "rows/RowSettings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <memory>
#include <thread>

namespace pyorbconv {

namespace {

// The rows of the arrays, first to last, as the row loop's grammar: the
// date, the time since freezing and the typed values, each checked as the
// batch converter checks a row's text; and its sink: the results into the
// output arrays, a failed row flagged and NaN (or the loop stopped at it
// when there are no flags).
class TArrayRows {
public:
  TArrayRows(const TRowsIn& in, std::size_t first, std::size_t last, const TRowsOut& out)
      : in_(in), out_(out), row_(first), last_(last) {}

  rows::ERowRead Read(rows::TRowInput& input, rows::TRowFault& fault) {
    if (row_ == last_) return rows::ERowRead::End;
    current_ = row_++;
    if (!DateOfRow(in_.dates, current_, input.date, fault, memo_)) return rows::ERowRead::Fault;
    std::size_t column = 0;
    if (in_.sinceFreeze != nullptr) {
      input.sinceFreeze = in_.sinceFreeze[in_.oneSinceFreeze ? 0 : current_];
      if (!std::isfinite(input.sinceFreeze)) return NotFinite(column, input.sinceFreeze, fault);
    }
    // Given as arguments, the date and the time since freezing are no
    // columns: the typed values' names come first.
    const double* typed = in_.values + current_ * in_.typed;
    for (std::size_t k = 0; k < in_.typed; ++k) {
      if (!std::isfinite(typed[k])) return NotFinite(k + (in_.sinceFreeze != nullptr ? 1 : 0), typed[k], fault);
      input.values[k] = typed[k];
    }
    return rows::ERowRead::Row;
  }

  std::size_t FaultColumn() const { return 1; }

  bool Converted(const rows::TRowResult& result, std::size_t) {
    double* target = out_.values + current_ * out_.columns;
    for (std::size_t k = 0; k < out_.columns; ++k) target[k] = result[k];
    if (out_.failed != nullptr) out_.failed[current_] = 0;
    return true;
  }

  bool Failed(const rows::TRowFault& fault) {
    if (!first_) first_ = TRowFailure{current_, fault, {}};
    if (out_.failed == nullptr) return false;
    double* target = out_.values + current_ * out_.columns;
    for (std::size_t k = 0; k < out_.columns; ++k) target[k] = std::numeric_limits<double>::quiet_NaN();
    out_.failed[current_] = 1;
    return true;
  }

  std::optional<TRowFailure>& FirstFailure() { return first_; }

private:
  // A row of text cannot hold a NaN or an infinity; an array can, and such a
  // value fails its row as a value beyond the double range fails it there.
  rows::ERowRead NotFinite(std::size_t column, double x, rows::TRowFault& fault) const {
    fault = rows::TRowFault{};
    fault.reason = rows::ERowReason::NotFinite;
    fault.value = column;
    fault.number = x;
    return rows::ERowRead::Fault;
  }

  const TRowsIn& in_;
  const TRowsOut& out_;
  std::size_t row_, last_, current_ = 0;
  TDayMemo memo_;
  std::optional<TRowFailure> first_;
};

// The names of the values a fault may name: T when it is an array, then the
// typed values.
std::vector<std::string> FaultColumnNames(const rows::TConverterSettings& settings, const TRowsIn& in) {
  std::vector<std::string> names;
  if (in.sinceFreeze != nullptr) names.emplace_back(rows::kSinceFreezeColumn.name);
  for (std::string& n : TypedColumnNames(settings)) names.push_back(std::move(n));
  return names;
}

// Whether the rows go through ElementsRows: state-to-elements of typed
// states, nothing else read.
bool ElementsOfStates(const rows::TConverterSettings& settings, const TRowsIn& in) {
  return settings.conversion == rows::EConversion::StateToElements && in.typed == 6 && in.sinceFreeze == nullptr &&
         in.dates.kind == TRowDates::EKind::None;
}

// state-to-elements a block of rows at a time through the vector kernel
// (conversions::StateToElementsBlock). A row of finite values whose state
// the kernel finds clean, with ten finite results, is written at once: the
// row loop would give it the same numbers. Any other row goes through the
// row loop alone, which converts it or fails it as it fails any row.
std::optional<TRowFailure> ElementsRows(const rows::TConverterSettings& settings, const TRowsIn& in, std::size_t first,
                                        std::size_t last, const TRowsOut& out) {
  constexpr std::size_t kBlock = 64;  // rows a call of the kernel takes
  conversions::TScreenState states[kBlock];
  conversions::TScreenElements elements[kBlock];
  bool clean[kBlock];
  std::optional<rows::TRowConversion> conversion;  // made for the first row that needs the loop
  std::optional<TRowFailure> failure;
  for (std::size_t block = first; block < last; block += kBlock) {
    const std::size_t n = std::min(kBlock, last - block);
    const double* typed = in.values + block * 6;
    for (std::size_t k = 0; k < n; ++k) {
      const double* v = typed + 6 * k;
      states[k] = {v[0], v[1], v[2], v[3], v[4], v[5]};
    }
    conversions::StateToElementsBlock(states, n, settings.earthRadiusKm, elements, clean);
    for (std::size_t k = 0; k < n; ++k) {
      const std::size_t row = block + k;
      const double* v = typed + 6 * k;
      const std::array<double, rows::kElementsColumns> result = rows::ElementsColumns(elements[k]);
      bool ready = clean[k];
      for (std::size_t c = 0; c < 6; ++c) ready = ready && std::isfinite(v[c]);
      for (const double x : result) ready = ready && std::isfinite(x);
      if (ready) [[likely]] {
        std::copy(result.begin(), result.end(), out.values + row * out.columns);
        if (out.failed != nullptr) out.failed[row] = 0;
        continue;
      }
      if (!conversion) conversion.emplace(settings, in.earthOrientation);
      TArrayRows arrays(in, row, row + 1, out);
      rows::ConvertRows(*conversion, arrays, arrays);
      if (arrays.FirstFailure() && !failure) failure = std::move(arrays.FirstFailure());
      if (failure && out.failed == nullptr) return failure;
    }
  }
  return failure;
}

}  // namespace

std::optional<TRowFailure> ConvertRows(const rows::TConverterSettings& settings, const TRowsIn& in, std::size_t first,
                                       std::size_t last, const TRowsOut& out) {
  std::optional<TRowFailure> failure;
  if (ElementsOfStates(settings, in)) {
    failure = ElementsRows(settings, in, first, last, out);
    if (out.notices != nullptr) *out.notices = 0;  // the own frames rest on no data
  } else {
    rows::TRowConversion conversion(settings, in.earthOrientation);
    TArrayRows arrays(in, first, last, out);
    rows::ConvertRows(conversion, arrays, arrays);
    if (out.notices != nullptr) *out.notices = conversion.Notices();
    failure = std::move(arrays.FirstFailure());
  }
  if (failure)
    failure->reason =
        rows::RowFaultText(failure->fault, settings.conversion, FaultColumnNames(settings, in), rows::EnglishWording());
  return failure;
}

std::optional<TRowFailure> ConvertRowsInJobs(const rows::TConverterSettings& settings, const TRowsIn& in,
                                             const TRowsOut& out, unsigned jobs) {
  const std::size_t most = std::max<std::size_t>(1, (in.rows + kRowsPerJob - 1) / kRowsPerJob);
  const std::size_t count = std::clamp<std::size_t>(jobs, 1, most);
  if (count == 1) return ConvertRows(settings, in, 0, in.rows, out);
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

std::vector<std::string> TypedColumnNames(const rows::TConverterSettings& settings) {
  rows::TRowSettings options;
  options.conversion = settings.conversion;
  options.modes = settings.modes;
  // Given as options, the date and the time since freezing are no columns.
  options.date = matem::TCalendarTime{};
  options.sinceFreeze = 0.0;
  return rows::InputColumnNames(options);
}

std::vector<std::string> ResultColumnNames(rows::EConversion conversion) {
  std::vector<std::string> names;
  for (const rows::TColumn& c : rows::Info(conversion).results) names.emplace_back(c.name);
  return names;
}

}  // namespace pyorbconv
