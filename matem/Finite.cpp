#include "matem/Finite.h"

namespace matem {

void RaiseOverflow(fault::EFaultPlace place) { throw fault::EFloatFault(fault::FaultKind::Overflow, place); }

TStateVector RequireFiniteState(const TStateVector& result, bool inputsFinite, fault::EFaultPlace place) {
  if (IsFinite(result)) return result;
  if (inputsFinite) throw fault::EFloatFault(fault::FaultKind::Overflow, place, fault::EFaultDetail::ResultOutOfRange);
  throw fault::EFloatFault(fault::FaultKind::InvalidOperation, place, fault::EFaultDetail::InputNotFinite);
}

}  // namespace matem
