#include "app/FieldAccess.h"

#include "controls/FEdit.h"
#include "fault/DomainError.h"
#include "fault/FloatFault.h"
#include "platform/Application.h"

#include <cmath>

namespace {

// The fault's subject for a field: its name.
fault::TFaultSubject Named(TFEdit* field) { return {field->objectName().toStdString(), {}}; }

// A position field's value, checked for the conversion to metres that the
// numeric code will make of it.
double ReadPosition(TFEdit* field) {
  const double km = ReadField(field);
  conversions::KmToMetres(km, fault::EFaultPlace::FieldValue, Named(field));
  return km;
}

}  // namespace

double ReadField(TFEdit* field) {
  const double value = field->GetOutText();
  if (std::isinf(value))
    throw fault::EFloatFault(fault::FaultKind::Overflow, fault::EFaultPlace::FieldValueOutOfRange, Named(field));
  return value;
}

conversions::TScreenState ReadScreenState(const TVectorFields& f) {
  conversions::TScreenState s;
  s.X = ReadPosition(f[0]);
  s.Y = ReadPosition(f[1]);
  s.Z = ReadPosition(f[2]);
  s.Vx = ReadField(f[3]);
  s.Vy = ReadField(f[4]);
  s.Vz = ReadField(f[5]);
  return s;
}

void WriteScreenState(const TVectorFields& f, const conversions::TScreenState& s) {
  const std::array<double, 6> values = conversions::ValuesOf(s);
  for (std::size_t k = 0; k < f.size(); ++k) WriteField(f[k], values[k]);
}

void WriteField(TFEdit* field, double value) {
  const bool reported_nan = std::isnan(value) && fault::DomainErrorCount() != HandlerDomainErrorMark();
  if (!reported_nan && !std::isfinite(value))
    fault::RequireFinite(value, fault::EFaultPlace::FieldResultNotFinite, Named(field));
  field->SetInText(value);
}

void WriteSiderealPieces(const TFields<4>& f, const matem::TSiderealAngle& angle) {
  WriteField(f[0], angle.S);
  WriteField(f[1], 0.0);
  WriteField(f[2], angle.S0);
  WriteField(f[3], angle.F);
}
