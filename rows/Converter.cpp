#include "rows/Converter.h"

namespace rows {

TConverter::TConverter(const TConverterSettings& settings)
    : settings_(settings), convert_(Info(settings.conversion).ownFrames) {}

}  // namespace rows
