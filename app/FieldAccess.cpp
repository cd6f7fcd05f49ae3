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

matem::TStateVector ReadState(const TVectorFields& f) {
  matem::TStateVector s;
  s.r.x = ReadMetres(f[0]);
  s.r.y = ReadMetres(f[1]);
  s.r.z = ReadMetres(f[2]);
  s.v.x = ReadField(f[3]);
  s.v.y = ReadField(f[4]);
  s.v.z = ReadField(f[5]);
  return s;
}

void WriteState(const TVectorFields& f, const matem::TStateVector& s) {
  WriteField(f[0], s.r.x * matem::kKmPerMetre);
  WriteField(f[1], s.r.y * matem::kKmPerMetre);
  WriteField(f[2], s.r.z * matem::kKmPerMetre);
  WriteField(f[3], s.v.x);
  WriteField(f[4], s.v.y);
  WriteField(f[5], s.v.z);
}

void WriteSiderealPieces(const TFields<4>& f, const matem::TSiderealAngle& angle) {
  WriteField(f[0], angle.S);
  WriteField(f[1], 0.0);
  WriteField(f[2], angle.S0);
  WriteField(f[3], angle.F);
}
