#include "matem/Finite.h"

#include <string>

namespace matem {

void RaiseOverflow(const char* where) { throw fault::EFloatFault(fault::FaultKind::Overflow, where); }

TStateVector RequireFiniteState(const TStateVector& result, bool inputsFinite, const char* where) {
  if (IsFinite(result)) return result;
  if (inputsFinite)
    throw fault::EFloatFault(fault::FaultKind::Overflow, std::string(where) + ": результат вне диапазона чисел");
  throw fault::EFloatFault(fault::FaultKind::InvalidOperation,
                           std::string(where) + ": исходные данные не являются конечными числами");
}

}  // namespace matem
