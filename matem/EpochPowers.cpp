#include "matem/EpochPowers.h"

#include "platform/FloatFault.h"

#include <cmath>

namespace matem {

TEpochPowers EpochPowers(double T) {
  if (std::isinf(T)) throw EFloatFault(FaultKind::InvalidOperation, "время эпохи не является конечным числом");
  TEpochPowers p;
  p.T = T;
  p.T2 = T * T;
  p.T3 = p.T2 * T;
  if (std::isinf(p.T3)) throw EFloatFault(FaultKind::Overflow, "время эпохи слишком велико для полиномов");
  return p;
}

}  // namespace matem
