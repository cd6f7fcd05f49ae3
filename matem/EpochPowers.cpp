#include "matem/EpochPowers.h"

#include "fault/FloatFault.h"

#include <cmath>

namespace matem {

TEpochPowers EpochPowers(double T) {
  if (std::isinf(T))
    throw fault::EFloatFault(fault::FaultKind::InvalidOperation, fault::EFaultPlace::EpochTimeNotFinite);
  TEpochPowers p;
  p.T = T;
  p.T2 = T * T;
  p.T3 = p.T2 * T;
  if (std::isinf(p.T3)) throw fault::EFloatFault(fault::FaultKind::Overflow, fault::EFaultPlace::EpochTimeTooLarge);
  return p;
}

}  // namespace matem
