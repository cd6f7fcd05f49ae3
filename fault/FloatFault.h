#pragma once
// The floating-point fault: the one error the numeric code raises.
//
// The numeric routines never rely on hardware traps or on the sticky flags of
// the floating-point unit (the optimiser moves arithmetic past flag tests, and
// traps inside toolkit code are unsafe). Instead each point where a fault can
// arise tests its operands and throws EFloatFault explicitly, before the
// offending value is produced. The window's handler boundary catches it and
// shows its message; fields written before the fault keep their values.
//
// A fault carries codes (fault/FaultCodes.h), not words: each front end words
// them at its edge. what() is the English text (fault/FaultText.h), for
// debugging only; no front end shows it.
//
// No Qt here: the numeric code links this without a display.

#include "fault/FaultCodes.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace fault {

class EFloatFault : public std::runtime_error {
public:
  explicit EFloatFault(TFaultCodes codes);
  EFloatFault(FaultKind kind, EFaultPlace place, EFaultDetail detail = EFaultDetail::None);
  // A place that names a field (fault/FaultCodes.h).
  EFloatFault(FaultKind kind, EFaultPlace place, TFaultSubject subject, EFaultDetail detail = EFaultDetail::None);

  const TFaultCodes& Codes() const noexcept { return codes_; }
  FaultKind Kind() const noexcept { return codes_.kind; }
  EFaultPlace Place() const noexcept { return codes_.place; }
  EFaultDetail Detail() const noexcept { return codes_.detail; }
  const TFaultSubject& Subject() const noexcept { return codes_.subject; }
  EFaultConsequence Consequence() const noexcept { return codes_.consequence; }

  // The same fault, saying what it prevented.
  EFloatFault WithConsequence(EFaultConsequence consequence) const;

private:
  TFaultCodes codes_;
};

// The fault that dividing `num` by zero raises: invalid operation for 0/0 (and
// for a NaN numerator), division by zero otherwise. The overloads without a
// subject keep the inlined guards free of its construction.
[[noreturn]] void RaiseZeroDivisor(double num, EFaultPlace place);
[[noreturn]] void RaiseZeroDivisor(double num, EFaultPlace place, TFaultSubject subject);

// Divides, raising the matching fault instead of producing an infinity or a NaN
// when `den` is zero.
inline double Divide(double num, double den, EFaultPlace place) {
  if (den == 0.0) RaiseZeroDivisor(num, place);
  return num / den;
}

// Throws the fault that matches a non-finite value: overflow for an infinity,
// invalid operation for a NaN. Returns the value when it is finite.
double RequireFinite(double x, EFaultPlace place);
double RequireFinite(double x, EFaultPlace place, TFaultSubject subject);

}  // namespace fault
