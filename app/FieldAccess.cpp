#include "app/FieldAccess.h"

#include "controls/FEdit.h"
#include "matem/Constants.h"
#include "platform/Application.h"
#include "fault/FloatFault.h"
#include "fault/DomainError.h"

#include <cmath>

namespace {
std::string FieldName(TFEdit* field) { return field->objectName().toStdString(); }
}  // namespace

double ReadField(TFEdit* field) {
  const double value = field->GetOutText();
  if (std::isinf(value))
    throw fault::EFloatFault(fault::FaultKind::Overflow, "значение поля " + FieldName(field) + " вне диапазона чисел");
  return value;
}

double ReadMetres(TFEdit* field) {
  const double metres = ReadField(field) * matem::kMetresPerKm;
  if (std::isinf(metres))
    throw fault::EFloatFault(fault::FaultKind::Overflow, "значение поля " + FieldName(field) + " в метрах вне диапазона чисел");
  return metres;
}

void WriteField(TFEdit* field, double value) {
  const bool reported_nan = std::isnan(value) && fault::DomainErrorCount() != HandlerDomainErrorMark();
  if (!reported_nan && !std::isfinite(value))
    fault::RequireFinite(value, "результат для поля " + FieldName(field) + " не является конечным числом");
  field->SetInText(value);
}
