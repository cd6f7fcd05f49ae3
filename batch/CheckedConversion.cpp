#include "batch/CheckedConversion.h"

#include "batch/FaultText.h"
#include "batch/Messages.h"
#include "fault/DomainError.h"

#include <cmath>

namespace batch {

std::optional<TConversionFailure> ConvertChecked(TConverter& converter, const TRowInput& input, TRowResult& result,
                                                 std::size_t& count) {
  using EKind = TConversionFailure::EKind;
  const unsigned long domainBefore = fault::DomainErrorCount();
  try {
    count = converter.Convert(input, result);
  } catch (const fault::EFloatFault& raised) {
    TConversionFailure failure;
    failure.fault = raised;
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

std::string FailureText(const TConversionFailure& failure, EConversion conversion) {
  switch (failure.kind) {
    case TConversionFailure::EKind::Fault:
      return TrFormat("conversion failed: {}", FaultText(*failure.fault));
    case TConversionFailure::EKind::DomainError:
      return TrFormat("conversion failed: {}: DOMAIN error", failure.function);
    case TConversionFailure::EKind::NotFinite:
      break;
  }
  return TrFormat("conversion failed: result {} is not finite", Info(conversion).results[failure.result].name);
}

}  // namespace batch
