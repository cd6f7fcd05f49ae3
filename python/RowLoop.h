#pragma once
// Converting arrays of rows through the row loop every front end shares
// (rows/RowLoop.h), with its rules for a failed row: a floating-point fault,
// a domain error of a square root or arc sine, or a result that is not
// finite fails the row instead of giving numbers.
//
// No Python here, and nothing that needs the interpreter: the module runs
// this with the GIL released.

#include "iau/EarthOrientation.h"
#include "python/RowDates.h"
#include "rows/Converter.h"
#include "rows/RowFault.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pyorbconv {

struct TRowsIn {
  std::size_t rows = 0;
  const double* values = nullptr;  // rows x typed, row-major; unused when typed is 0
  std::size_t typed = 0;           // typed values per row (6, or 0 for the Julian date)
  TRowDates dates;
  const double* sinceFreeze = nullptr;  // one value per row, or one for all
  bool oneSinceFreeze = true;
  // The IAU frames' conversions: the Earth orientation data (zero unless given).
  iau::TEarthOrientation earthOrientation = iau::TEarthOrientation::Zero();
};

struct TRowsOut {
  double* values = nullptr;  // rows x columns, row-major
  std::size_t columns = 0;
  std::uint8_t* failed = nullptr;  // one flag per row; with it a failed row is NaN and flagged
  unsigned* notices = nullptr;     // when given: the rows::EIauNotice bits the rows rest on
};

struct TRowFailure {
  std::size_t row = 0;
  rows::TRowFault fault;
  std::string reason;  // in English
};

// Converts rows `first` to `last` (exclusive). Without `out.failed` it stops
// at the first row that fails and returns it; with it every failed row is
// NaN, flagged, and the first one is returned.
std::optional<TRowFailure> ConvertRows(const rows::TConverterSettings& settings, const TRowsIn& in, std::size_t first,
                                       std::size_t last, const TRowsOut& out);

// All rows, cut into `jobs` contiguous ranges converted on threads of their
// own (one each, each with its own converter), the calling thread taking
// the first. Ranges are at least kRowsPerJob rows, so small arrays take
// fewer threads. The same results as ConvertRows over all rows: every row is
// converted alone. Returns the failure of the lowest row index.
inline constexpr std::size_t kRowsPerJob = 16384;
std::optional<TRowFailure> ConvertRowsInJobs(const rows::TConverterSettings& settings, const TRowsIn& in,
                                             const TRowsOut& out, unsigned jobs);

// The names of the typed values of a row (X Y Z Vx Vy Vz, or the elements
// the input modes read) and of the result columns.
std::vector<std::string> TypedColumnNames(const rows::TConverterSettings& settings);
std::vector<std::string> ResultColumnNames(rows::EConversion conversion);

}  // namespace pyorbconv
