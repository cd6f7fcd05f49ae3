#include "fault/FloatFault.h"

namespace fault {

const char* FaultKindText(FaultKind kind) noexcept {
  switch (kind) {
    case FaultKind::InvalidOperation: return "Недопустимая операция с плавающей точкой";
    case FaultKind::DivisionByZero: return "Деление на ноль";
    case FaultKind::Overflow: return "Переполнение с плавающей точкой";
  }
  return "Ошибка вычислений";
}

namespace {
std::string ComposeMessage(FaultKind kind, const std::string& where) {
  std::string text = FaultKindText(kind);
  if (!where.empty()) text += ": " + where;
  return text;
}
}  // namespace

EFloatFault::EFloatFault(FaultKind kind, const std::string& where)
    : std::runtime_error(ComposeMessage(kind, where)), kind_(kind), where_(where) {}

void RaiseZeroDivisor(double num, const std::string& where) {
  if (num == 0.0 || std::isnan(num)) throw EFloatFault(FaultKind::InvalidOperation, where);
  throw EFloatFault(FaultKind::DivisionByZero, where);
}

double RequireFinite(double x, const std::string& where) {
  if (std::isnan(x)) throw EFloatFault(FaultKind::InvalidOperation, where);
  if (std::isinf(x)) throw EFloatFault(FaultKind::Overflow, where);
  return x;
}

}  // namespace fault
