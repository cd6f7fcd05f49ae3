#pragma once
// The words of a fault's codes: how a text is put together from the forms of
// one language, and the English forms, the canonical text of every code.
//
// The English forms are what every reader of a fault sees unless its front
// end words the codes itself: the Python module shows them, and the batch
// converter takes them as its gettext message ids, so a form changed here
// needs its translation changed in batch/po/ru.po.
//
// No Qt here.

#include "fault/FaultCodes.h"

#include <string>

namespace fault {

class EFloatFault;

// The forms of one language, one function for each sort of code. A place's
// form holds a "{}" for its subject's field and, after it, one for the
// field's value where the place names it; the form of a detail or of a
// consequence holds one "{}" for the text it follows.
struct TFaultForms {
  const char* (*kind)(FaultKind);
  const char* (*place)(EFaultPlace);
  const char* (*detail)(EFaultDetail);
  const char* (*consequence)(EFaultConsequence);
};

// "<kind>: <place>": the place's form filled with the subject, set in the
// detail's form, then the whole set in the consequence's form; a detail or
// consequence of None adds nothing.
std::string ComposeFaultText(const TFaultCodes& codes, const TFaultForms& forms);

// "floating-point overflow"; "computation fault" for a value the enumeration
// does not hold.
const char* EnglishKind(FaultKind kind) noexcept;

// "the distance from the Earth's centre is zero"; "" for a value the
// enumeration does not hold.
const char* EnglishForm(EFaultPlace place) noexcept;

// "{}: the result is beyond the range of a double"; "" for None.
const char* EnglishForm(EFaultDetail detail) noexcept;

// "{}. The report is not written"; "" for None.
const char* EnglishForm(EFaultConsequence consequence) noexcept;

// "division by zero: the distance from the Earth's centre is zero".
std::string EnglishText(const TFaultCodes& codes);
std::string EnglishText(const EFloatFault& fault);

}  // namespace fault
