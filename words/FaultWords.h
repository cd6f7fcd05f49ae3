#pragma once
// A floating-point fault in Russian, as the windows show it: the one place
// that words the fault codes (fault/FaultCodes.h) for the windows. The
// handler boundary shows a fault this way, and the table window puts it into
// a row's reason.
//
// No Qt here: the texts are UTF-8.

#include "fault/FaultCodes.h"

#include <string>

namespace fault {
class EFloatFault;
}

namespace words {

// "Деление на ноль"; "Ошибка вычислений" for a value the enumeration does not
// hold.
const char* RussianKind(fault::FaultKind kind) noexcept;

// The Russian forms of the codes, with their "{}" fields as the English
// forms have them (fault/FaultText.h); "" for None or a value the
// enumeration does not hold.
const char* RussianForm(fault::EFaultPlace place) noexcept;
const char* RussianForm(fault::EFaultDetail detail) noexcept;
const char* RussianForm(fault::EFaultConsequence consequence) noexcept;

// "Деление на ноль: расстояние от центра Земли равно нулю".
std::string RussianFaultText(const fault::EFloatFault& fault);

}  // namespace words
