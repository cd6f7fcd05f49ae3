#include "conversions/ScreenState.h"

#include "fault/FloatFault.h"
#include "matem/Constants.h"

#include <cmath>
#include <string>

namespace conversions {

void RaiseMetresOverflow(std::string_view quantity) {
  throw fault::EFloatFault(fault::FaultKind::Overflow, std::string(quantity) + " в метрах вне диапазона чисел");
}

}  // namespace conversions
