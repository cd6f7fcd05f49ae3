#include "rows/CheckedConversion.h"


namespace rows {

std::optional<TConversionFailure> ConvertChecked(TConverter& converter, const TRowInput& input, TRowResult& result,
                                                 std::size_t& count) {
  try {
    return CheckedBy([&] { return converter.Convert(input, result); }, result, count);
  } catch (const ERowRefused& refused) {
    TConversionFailure failure;
    failure.kind = TConversionFailure::EKind::Refused;
    failure.refusal = refused.Refusal();
    return failure;
  }
}

}  // namespace rows
