#include "conversions/ScreenState.h"

#include "fault/FloatFault.h"
#include "matem/Constants.h"

#include <cmath>
#include <utility>

namespace conversions {

void RaiseMetresOverflow(fault::EFaultPlace quantity, const fault::TFaultSubject& subject) {
  throw fault::EFloatFault(fault::FaultKind::Overflow, quantity, subject, fault::EFaultDetail::InMetresOutOfRange);
}

}  // namespace conversions
