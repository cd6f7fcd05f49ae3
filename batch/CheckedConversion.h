#pragma once
// One row converted as every front end that converts rows must: the
// converter's result, or why the row failed. A row fails on a floating-point
// fault of the numeric code, on a domain error of sqrt, asin or acos met
// while converting it (its NaN is not carried into a result), or on a result
// that is not a finite number. The batch converter, the table window and the
// Python module all decide a row's fate here; each words the failure in its
// own language.

#include "batch/Conversion.h"
#include "batch/Converter.h"
#include "fault/FloatFault.h"

#include <cstddef>
#include <optional>
#include <string>

namespace batch {

struct TConversionFailure {
  enum class EKind { Fault, DomainError, NotFinite };
  EKind kind = EKind::Fault;
  std::optional<fault::EFloatFault> fault;  // Fault: the fault raised
  const char* function = "";               // DomainError: "sqrt", "asin", "acos"
  std::size_t result = 0;                  // NotFinite: the result column, from 0
};

// Converts `input` into `result` and sets `count` to the result columns;
// nothing on success.
std::optional<TConversionFailure> ConvertChecked(TConverter& converter, const TRowInput& input, TRowResult& result,
                                                 std::size_t& count);

// "conversion failed: ..." in the language of the run's messages, the result
// named by its column of `conversion`.
std::string FailureText(const TConversionFailure& failure, EConversion conversion);

}  // namespace batch
