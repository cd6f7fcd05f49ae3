#include "rows/CheckedConversion.h"

namespace rows {

std::optional<TConversionFailure> ConvertChecked(TConverter& converter, const TRowInput& input, TRowResult& result,
                                                 std::size_t& count) {
  return CheckedBy([&] { return converter.Convert(input, result); }, result, count);
}

}  // namespace rows
