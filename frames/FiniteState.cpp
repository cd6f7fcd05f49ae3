#include "frames/FiniteState.h"

#include "platform/FloatFault.h"

#include <cmath>
#include <string>

namespace frames::detail {

bool IsFinite(matem::TVector a) { return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z); }

bool IsFinite(const matem::TStateVector& s) { return IsFinite(s.r) && IsFinite(s.v); }

matem::TStateVector CheckedResult(const matem::TStateVector& result, bool inputsFinite, const char* where) {
  if (IsFinite(result)) return result;
  if (inputsFinite) throw EFloatFault(FaultKind::Overflow, std::string(where) + ": результат вне диапазона чисел");
  throw EFloatFault(FaultKind::InvalidOperation,
                    std::string(where) + ": исходные данные не являются конечными числами");
}

}  // namespace frames::detail
