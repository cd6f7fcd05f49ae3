#include "fault/FaultText.h"

#include "fault/FloatFault.h"

#include <string_view>

namespace fault {

namespace {

// Marks an English form for the batch converter's catalogue: its gettext
// extraction reads this file too (tests/batch/messages_all_translated.sh), and
// the converter translates the forms where it words a fault.
constexpr const char* ForTranslation(const char* message) { return message; }

// `form` with its "{}" fields replaced, in order, by `first`, then `second`;
// a field beyond the second stays as it is.
std::string Fill(std::string_view form, std::string_view first, std::string_view second = {}) {
  constexpr std::string_view kField = "{}";
  std::string text;
  text.reserve(form.size() + first.size() + second.size());
  int filled = 0;
  for (std::size_t at = 0;;) {
    const std::size_t field = form.find(kField, at);
    if (field == std::string_view::npos || filled == 2) {
      text += form.substr(at);
      return text;
    }
    text += form.substr(at, field - at);
    text += filled++ == 0 ? first : second;
    at = field + kField.size();
  }
}

constexpr TFaultForms kEnglishForms{EnglishKind, EnglishForm, EnglishForm, EnglishForm};

}  // namespace

std::string ComposeFaultText(const TFaultCodes& codes, const TFaultForms& forms) {
  std::string place = Fill(forms.place(codes.place), codes.subject.field, codes.subject.value);
  if (codes.detail != EFaultDetail::None) place = Fill(forms.detail(codes.detail), place);
  std::string text = Fill("{}: {}", forms.kind(codes.kind), place);
  if (codes.consequence != EFaultConsequence::None) text = Fill(forms.consequence(codes.consequence), text);
  return text;
}

const char* EnglishKind(FaultKind kind) noexcept {
  switch (kind) {
    case FaultKind::InvalidOperation: return ForTranslation("floating-point invalid operation");
    case FaultKind::DivisionByZero: return ForTranslation("division by zero");
    case FaultKind::Overflow: return ForTranslation("floating-point overflow");
  }
  return ForTranslation("computation fault");
}

const char* EnglishForm(EFaultPlace place) noexcept {
  using enum EFaultPlace;
  switch (place) {
    case StateFromElements: return ForTranslation("the state vector from the orbit elements");
    case ElementsFromState: return ForTranslation("the orbit elements from the state vector");
    case ZeroDistanceFromCentre: return ForTranslation("the distance from the Earth's centre is zero");
    case CollinearPositionVelocity:
      return ForTranslation("the position and velocity vectors are collinear (r × v = 0)");
    case TrueAnomalyOnAsymptote:
      return ForTranslation("the true anomaly is on the hyperbola's asymptote (1 + e·cos ν = 0)");
    case ZeroFocalParameter: return ForTranslation("the orbit's focal parameter is zero");
    case ZeroApsidesSum: return ForTranslation("the perigee and apogee radii add up to zero");
    case EccentricityOne: return ForTranslation("the eccentricity is 1");
    case EccentricityMinusOne: return ForTranslation("the eccentricity is −1");
    case EccentricityOneApogeeInfinite: return ForTranslation("the eccentricity is 1: the apogee radius is infinite");
    case EccentricityOneApogeeUndefined:
      return ForTranslation("the eccentricity is 1: the apogee radius is not defined");
    case EccentricityMinusOnePerigeeUndefined:
      return ForTranslation("the eccentricity is −1: the perigee radius is not defined");
    case EccentricAnomalyUndefined:
      return ForTranslation("the eccentric anomaly is not defined: the orbit is not elliptic (e > 1)");
    case VectorDivision: return ForTranslation("dividing a vector by a number");
    case MatrixInversion: return ForTranslation("inverting a matrix");
    case VectorMatrixProduct: return ForTranslation("a product of vectors and matrices");
    case EpochTimeNotFinite: return ForTranslation("the epoch time is not a finite number");
    case EpochTimeTooLarge: return ForTranslation("the epoch time is too large for the polynomials");
    case JulianDateYearMonthRange:
      return ForTranslation("the year and month must lie from -2147483648 to 2147483647 (the fraction is dropped)");
    case TimeOfDayOutOfRange: return ForTranslation("the time of day is beyond the range of a double");
    case SiderealTimeOutOfRange: return ForTranslation("the sidereal time is beyond the range of a double");
    case EarthRotationVelocityOutOfRange:
      return ForTranslation("the Earth's rotation: the velocity is beyond the range of a double");
    case J2000ToAbsolute: return ForTranslation("J2000 to ask");
    case AbsoluteToJ2000: return ForTranslation("ask to J2000");
    case AbsoluteToGreenwich: return ForTranslation("ask to gvsk");
    case GreenwichToAbsolute: return ForTranslation("gvsk to ask");
    case AbsoluteToFrozen: return ForTranslation("ask to gisk");
    case FrozenToAbsolute: return ForTranslation("gisk to ask");
    case GreenwichRadiusOutOfRange:
      return ForTranslation("the length of the gvsk position vector is beyond the range of a double");
    case LatitudeUndefined:
      return ForTranslation(
          "the latitude is not defined: the gvsk position vector has zero length (zG divided by ρ = 0)");
    case LongitudeUndefined:
      return ForTranslation("the longitude is not defined: the position's projection on the equator has zero length");
    case HeightOutOfRange: return ForTranslation("the height over the sphere is beyond the range of a double");
    case Coordinate: return ForTranslation("coordinate");
    case FieldValue: return ForTranslation("the value of field {}");
    case FieldValueOutOfRange: return ForTranslation("the value of field {} is beyond the range of a double");
    case FieldResultNotFinite: return ForTranslation("the result for field {} is not a finite number");
    case FieldScaleZero: return ForTranslation("the scale of field {} is zero");
    case AutosaveValueNotANumber: return ForTranslation("field {}: the value {} is not a number");
    case AutosaveValueOutOfRange: return ForTranslation("field {}: the value {} is beyond the range of a double");
    case AutosaveValueNotInteger: return ForTranslation("field {}: the value {} does not convert to a 32-bit integer");
  }
  return "";
}

const char* EnglishForm(EFaultDetail detail) noexcept {
  switch (detail) {
    case EFaultDetail::None: return "";
    case EFaultDetail::ResultOutOfRange: return ForTranslation("{}: the result is beyond the range of a double");
    case EFaultDetail::InputNotFinite: return ForTranslation("{}: the input is not finite numbers");
    case EFaultDetail::InMetresOutOfRange: return ForTranslation("{} in metres is beyond the range of a double");
  }
  return "";
}

const char* EnglishForm(EFaultConsequence consequence) noexcept {
  switch (consequence) {
    case EFaultConsequence::None: return "";
    case EFaultConsequence::AutosaveNotWritten:
      return ForTranslation("{}. The autosave file is not written, the exit is cancelled");
    case EFaultConsequence::ReportNotWritten: return ForTranslation("{}. The report is not written");
  }
  return "";
}

std::string EnglishText(const TFaultCodes& codes) { return ComposeFaultText(codes, kEnglishForms); }

std::string EnglishText(const EFloatFault& fault) { return EnglishText(fault.Codes()); }

}  // namespace fault
