#pragma once
// The orbit data message reader's errors (odm/OdmError.h) in Russian, as the
// windows show them: the one place that words those codes for the windows.
// Each form has the fields of its English form (odm/OdmErrorText.h): {0} the
// keyword, {1} the value read, {2} what the standard wants.
//
// No Qt here: the texts are UTF-8.

#include "odm/OdmError.h"

#include <string>

namespace words {

// The Russian form of a code.
const char* RussianForm(odm::EOdmError code) noexcept;

// "ФАЙЛ, строка 10", "ФАЙЛ" for the whole file; "" for neither.
std::string RussianLocation(const odm::TOdmFault& fault);

// "state.opm, строка 10: X: единица [m] не та, что в стандарте [km]".
std::string RussianText(const odm::TOdmFault& fault);

}  // namespace words
