#pragma once
// One row converted as every front end that converts rows must: the
// converter's result, or why the row failed. A row fails on a floating-point
// fault of the numeric code, on a domain error of sqrt, asin or acos met
// while converting it (its NaN is not carried into a result), or on a result
// that is not a finite number. The batch converter, the table window and the
// Python module all decide a row's fate here; each words the failure in its
// own language at its edge (rows/RowFaultText.h).

#include "rows/Conversion.h"
#include "rows/Converter.h"
#include "fault/DomainError.h"
#include "fault/FloatFault.h"
#include "iau/IauReason.h"

#include <cmath>
#include <exception>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>

namespace rows {

// Why a conversion refuses a row it could compute no true result for: the
// IAU frames (rows/IauConverter.h), or elements that describe no orbit.
enum class ERowRefusal {
  IauReason,             // iau/ refused it: `iauReason`, its code and values
  PositionBeyondDouble,  // a position beyond the range of a double once in metres
  UtcBeforeItsStart,     // UTC begins in 1960: `year`
  NoLeapSecond,          // second 60 on a day that ends without a leap second
  OutsideEopData,        // the instant lies outside the Earth orientation file's days
  NegativeEccentricity,  // the eccentricity typed, `value`, is below zero
  ApogeeBelowPerigee,    // the apogee height typed, `value`, is below the perigee height, `other`
  NoGeodeticPoint,       // WGS 84 geodetic coordinates that ERFA cannot place, or a position it cannot take
};

struct TRowRefusal {
  ERowRefusal reason = ERowRefusal::IauReason;
  iau::TIauReason iauReason;  // IauReason
  double year = 0.0;          // UtcBeforeItsStart
  std::string source;         // OutsideEopData: the file, its days, the instant's MJD
  int firstMjd = 0, lastMjd = 0;
  double mjd = 0.0;
  double value = 0.0, other = 0.0;  // the elements refused
};

// A row a conversion refuses (TRowRefusal); ConvertChecked makes it a
// failure of the row.
class ERowRefused : public std::exception {
public:
  explicit ERowRefused(TRowRefusal refusal) : refusal_(std::move(refusal)) {}
  const TRowRefusal& Refusal() const noexcept { return refusal_; }
  const char* what() const noexcept override { return "the conversion refuses the row"; }

private:
  TRowRefusal refusal_;
};

struct TConversionFailure {
  enum class EKind { Fault, DomainError, NotFinite, Refused };
  EKind kind = EKind::Fault;
  std::optional<fault::EFloatFault> fault;  // Fault: the fault raised
  TRowRefusal refusal;                      // Refused
  const char* function = "";                // DomainError: "sqrt", "asin", "acos"
  std::size_t result = 0;                   // NotFinite: the result column, from 0
};

// Converts `input` into `result` and sets `count` to the result columns;
// nothing on success.
std::optional<TConversionFailure> ConvertChecked(TConverter& converter, const TRowInput& input, TRowResult& result,
                                                 std::size_t& count);

// The decision itself, for any converter: `convert()` fills `result` and
// returns its count of columns. Inline, so that the row loops pay no call.
template <class TConvert>
std::optional<TConversionFailure> CheckedBy(TConvert&& convert, const TRowResult& result, std::size_t& count) {
  using EKind = TConversionFailure::EKind;
  const unsigned long domainBefore = fault::DomainErrorCount();
  try {
    count = convert();
  } catch (const fault::EFloatFault& raised) {
    TConversionFailure failure;
    failure.fault = raised;
    return failure;
  } catch (const ERowRefused& refused) {
    TConversionFailure failure;
    failure.kind = EKind::Refused;
    failure.refusal = refused.Refusal();
    return failure;
  }
  if (fault::DomainErrorCount() != domainBefore) {
    TConversionFailure failure;
    failure.kind = EKind::DomainError;
    failure.function = fault::LastDomainErrorFunction();
    return failure;
  }
  for (std::size_t k = 0; k < count; ++k)
    if (!std::isfinite(result[k])) {
      TConversionFailure failure;
      failure.kind = EKind::NotFinite;
      failure.result = k;
      return failure;
    }
  return std::nullopt;
}

}  // namespace rows
