#include "fault/FloatFault.h"

#include "fault/FaultText.h"

#include <utility>

namespace fault {

EFloatFault::EFloatFault(TFaultCodes codes) : std::runtime_error(EnglishText(codes)), codes_(std::move(codes)) {}

EFloatFault::EFloatFault(FaultKind kind, EFaultPlace place, EFaultDetail detail)
    : EFloatFault(kind, place, TFaultSubject{}, detail) {}

EFloatFault::EFloatFault(FaultKind kind, EFaultPlace place, TFaultSubject subject, EFaultDetail detail)
    : EFloatFault(TFaultCodes{kind, place, detail, std::move(subject), EFaultConsequence::None}) {}

EFloatFault EFloatFault::WithConsequence(EFaultConsequence consequence) const {
  TFaultCodes codes = codes_;
  codes.consequence = consequence;
  return EFloatFault(std::move(codes));
}

void RaiseZeroDivisor(double num, EFaultPlace place) { RaiseZeroDivisor(num, place, {}); }

void RaiseZeroDivisor(double num, EFaultPlace place, TFaultSubject subject) {
  const FaultKind kind = num == 0.0 || std::isnan(num) ? FaultKind::InvalidOperation : FaultKind::DivisionByZero;
  throw EFloatFault(kind, place, std::move(subject));
}

double RequireFinite(double x, EFaultPlace place) {
  if (std::isfinite(x)) return x;
  return RequireFinite(x, place, {});
}

double RequireFinite(double x, EFaultPlace place, TFaultSubject subject) {
  if (std::isnan(x)) throw EFloatFault(FaultKind::InvalidOperation, place, std::move(subject));
  if (std::isinf(x)) throw EFloatFault(FaultKind::Overflow, place, std::move(subject));
  return x;
}

}  // namespace fault
