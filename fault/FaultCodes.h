#pragma once
// The codes of a floating-point fault: what went wrong, where, and what it
// prevented. The numeric code raises codes, never words; each front end words
// them once, at its edge: the windows in Russian (words/FaultWords.h), the
// batch converter in the language of its run (batch/FaultText.h), and the
// English forms that every other reader takes live beside these codes
// (fault/FaultText.h).
//
// No Qt here.

#include <array>
#include <string>

namespace fault {

enum class FaultKind {
  InvalidOperation,  // 0/0, a NaN reaching a comparison, inf - inf
  DivisionByZero,    // finite non-zero / 0
  Overflow,          // a result or an input beyond the double range
};

// Where a fault arose: one code for each distinct place the numeric code and
// the window's checks of their fields can name. The enumerators run from 0
// without gaps, in the order of kEveryFaultPlace.
enum class EFaultPlace {
  // The orbit elements and the state vector (matem/).
  StateFromElements,                     // overflow while forming the state vector
  ElementsFromState,                     // overflow while forming the elements
  ZeroDistanceFromCentre,                // |r| = 0
  CollinearPositionVelocity,             // r x v = 0, so p = 0
  TrueAnomalyOnAsymptote,                // 1 + e cos niu = 0
  ZeroFocalParameter,                    // p = 0 under mu / p
  ZeroApsidesSum,                        // Rp + Ra = 0
  EccentricityOne,                       // e = 1 under (1 + e) / (1 - e)
  EccentricityMinusOne,                  // e = -1 under (1 - e) / (1 + e)
  EccentricityOneApogeeInfinite,         // e = 1 from a state vector
  EccentricityOneApogeeUndefined,        // e = 1 in the apsides of an axis
  EccentricityMinusOnePerigeeUndefined,  // e = -1 in the apsides of an axis
  EccentricAnomalyUndefined,             // e > 1
  // Vectors and matrices (matem/).
  VectorDivision,
  MatrixInversion,
  VectorMatrixProduct,
  // Time and the Earth's rotation (matem/).
  EpochTimeNotFinite,
  EpochTimeTooLarge,
  JulianDateYearMonthRange,
  TimeOfDayOutOfRange,
  SiderealTimeOutOfRange,
  EarthRotationVelocityOutOfRange,
  // The frame conversions (frames/), named for their direction; a detail says
  // whether the result or the input was not finite.
  J2000ToAbsolute,
  AbsoluteToJ2000,
  AbsoluteToGreenwich,
  GreenwichToAbsolute,
  AbsoluteToFrozen,
  FrozenToAbsolute,
  // The spherical coordinates (frames/).
  GreenwichRadiusOutOfRange,
  LatitudeUndefined,
  LongitudeUndefined,
  HeightOutOfRange,
  // A position on the screen, in km, on its way to metres (conversions/),
  // with the detail InMetresOutOfRange.
  Coordinate,
  // A field of the window, named by the fault's subject (app/, controls/).
  FieldValue,            // with the detail InMetresOutOfRange
  FieldValueOutOfRange,  // a typed value beyond the double range
  FieldResultNotFinite,  // a result on its way into the field
  FieldScaleZero,        // the field's TextDeg is 0
  // A field's value on its way into the autosave file (io/), named with its
  // value by the subject.
  AutosaveValueNotANumber,
  AutosaveValueOutOfRange,
  AutosaveValueNotInteger,
};

// What follows the place where its text is composed: a form around the
// place's text.
enum class EFaultDetail {
  None,
  ResultOutOfRange,    // a conversion's result left the double range
  InputNotFinite,      // a conversion was given a NaN or an infinity
  InMetresOutOfRange,  // a length in km has no double in metres
};

// What the fault prevented, said after everything else.
enum class EFaultConsequence {
  None,
  AutosaveNotWritten,  // the autosave file is not written and the exit is cancelled
  ReportNotWritten,    // the results report is not written
};

// Every code of each kind, None left out, for the tables that word them.
inline constexpr std::array kEveryFaultKind{FaultKind::InvalidOperation, FaultKind::DivisionByZero,
                                            FaultKind::Overflow};

inline constexpr std::array kEveryFaultPlace{
    EFaultPlace::StateFromElements,
    EFaultPlace::ElementsFromState,
    EFaultPlace::ZeroDistanceFromCentre,
    EFaultPlace::CollinearPositionVelocity,
    EFaultPlace::TrueAnomalyOnAsymptote,
    EFaultPlace::ZeroFocalParameter,
    EFaultPlace::ZeroApsidesSum,
    EFaultPlace::EccentricityOne,
    EFaultPlace::EccentricityMinusOne,
    EFaultPlace::EccentricityOneApogeeInfinite,
    EFaultPlace::EccentricityOneApogeeUndefined,
    EFaultPlace::EccentricityMinusOnePerigeeUndefined,
    EFaultPlace::EccentricAnomalyUndefined,
    EFaultPlace::VectorDivision,
    EFaultPlace::MatrixInversion,
    EFaultPlace::VectorMatrixProduct,
    EFaultPlace::EpochTimeNotFinite,
    EFaultPlace::EpochTimeTooLarge,
    EFaultPlace::JulianDateYearMonthRange,
    EFaultPlace::TimeOfDayOutOfRange,
    EFaultPlace::SiderealTimeOutOfRange,
    EFaultPlace::EarthRotationVelocityOutOfRange,
    EFaultPlace::J2000ToAbsolute,
    EFaultPlace::AbsoluteToJ2000,
    EFaultPlace::AbsoluteToGreenwich,
    EFaultPlace::GreenwichToAbsolute,
    EFaultPlace::AbsoluteToFrozen,
    EFaultPlace::FrozenToAbsolute,
    EFaultPlace::GreenwichRadiusOutOfRange,
    EFaultPlace::LatitudeUndefined,
    EFaultPlace::LongitudeUndefined,
    EFaultPlace::HeightOutOfRange,
    EFaultPlace::Coordinate,
    EFaultPlace::FieldValue,
    EFaultPlace::FieldValueOutOfRange,
    EFaultPlace::FieldResultNotFinite,
    EFaultPlace::FieldScaleZero,
    EFaultPlace::AutosaveValueNotANumber,
    EFaultPlace::AutosaveValueOutOfRange,
    EFaultPlace::AutosaveValueNotInteger,
};

inline constexpr std::array kEveryFaultDetail{EFaultDetail::ResultOutOfRange, EFaultDetail::InputNotFinite,
                                              EFaultDetail::InMetresOutOfRange};

inline constexpr std::array kEveryFaultConsequence{EFaultConsequence::AutosaveNotWritten,
                                                   EFaultConsequence::ReportNotWritten};

// The thing a place names, for the places of a field: the field's name
// ("FEdit_JD") and, for the autosave file's checks, its value as the file
// would write it ("inf"). Empty for every other place.
struct TFaultSubject {
  std::string field;
  std::string value;
};

// The codes of one fault.
struct TFaultCodes {
  FaultKind kind = FaultKind::InvalidOperation;
  EFaultPlace place = EFaultPlace::StateFromElements;
  EFaultDetail detail = EFaultDetail::None;
  TFaultSubject subject;
  EFaultConsequence consequence = EFaultConsequence::None;
};

}  // namespace fault
