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
// No Qt here: the numeric code links this without a display.

#include <cmath>
#include <stdexcept>
#include <string>

namespace fault {

enum class FaultKind {
  InvalidOperation,  // 0/0, a NaN reaching a comparison, inf - inf
  DivisionByZero,    // finite non-zero / 0
  Overflow,          // a result or an input beyond the double range
};

// Short Russian name of the fault, as the message box shows it.
const char* FaultKindText(FaultKind kind) noexcept;

class EFloatFault : public std::runtime_error {
public:
  // `what` says where the fault arose, in words for the user.
  EFloatFault(FaultKind kind, const std::string& where);
  FaultKind Kind() const noexcept { return kind_; }
  const std::string& Where() const noexcept { return where_; }

private:
  FaultKind kind_;
  std::string where_;
};

// The fault that dividing `num` by zero raises: invalid operation for 0/0 (and
// for a NaN numerator), division by zero otherwise.
[[noreturn]] void RaiseZeroDivisor(double num, const std::string& where);

// Divides, raising the matching fault instead of producing an infinity or a NaN
// when `den` is zero.
inline double Divide(double num, double den, const char* where) {
  if (den == 0.0) RaiseZeroDivisor(num, where);
  return num / den;
}

// Throws the fault that matches a non-finite value: overflow for an infinity,
// invalid operation for a NaN. Returns the value when it is finite.
double RequireFinite(double x, const std::string& where);

}  // namespace fault
