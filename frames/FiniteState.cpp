#include "frames/FiniteState.h"

#include "fault/FloatFault.h"

#include <cmath>
#include <string>

namespace frames::detail {

bool IsFinite(matem::TVector a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

bool IsFinite(const matem::TStateVector& s) { return IsFinite(s.r) && IsFinite(s.v); }

matem::TStateVector CheckedResult(const matem::TStateVector& result, bool inputsFinite, const char* where) {
  if (IsFinite(result)) return result;
  if (inputsFinite) throw fault::EFloatFault(fault::FaultKind::Overflow, std::string(where) + ": результат вне диапазона чисел");
  throw fault::EFloatFault(fault::FaultKind::InvalidOperation,
                    std::string(where) + ": исходные данные не являются конечными числами");
}

}  // namespace frames::detail
