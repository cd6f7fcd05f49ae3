#include "rows/RowConversion.h"

namespace rows {

TRowConversion::TRowConversion(const TConverterSettings& settings, const iau::TEarthOrientation& earthOrientation)
    : converter_(settings),
      iau_(Info(settings.conversion).IauFrames()
               ? std::make_unique<TIauConverter>(settings.conversion, earthOrientation)
               : nullptr) {}

}  // namespace rows
