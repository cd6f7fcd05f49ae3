#include "batch/CheckedConversion.h"

#include "batch/FaultText.h"
#include "batch/Messages.h"

namespace batch {

std::optional<TConversionFailure> ConvertChecked(TConverter& converter, const TRowInput& input, TRowResult& result,
                                                 std::size_t& count) {
  return CheckedBy([&] { return converter.Convert(input, result); }, result, count);
}

std::string FailureText(const TConversionFailure& failure, EConversion conversion) {
  switch (failure.kind) {
    case TConversionFailure::EKind::Fault:
      return TrFormat("conversion failed: {}", failure.fault ? FaultText(*failure.fault) : failure.refusal);
    case TConversionFailure::EKind::DomainError:
      return TrFormat("conversion failed: {}: DOMAIN error", failure.function);
    case TConversionFailure::EKind::NotFinite:
      break;
  }
  return TrFormat("conversion failed: result {} is not finite", Info(conversion).results[failure.result].name);
}

}  // namespace batch
