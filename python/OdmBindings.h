#pragma once
// orbconv._core's orbit data messages: the OdmCore type over a message held
// (python/OdmCore.h), its blocks and its numpy views, reading, writing,
// making an OEM from arrays; an OMM's errors for SGP4 as the package raises
// them.

#include "odm/OdmError.h"
#include "python/OdmCore.h"
#include "python/OmmElementSet.h"

#include <pybind11/pybind11.h>

#include <string>

namespace pyorbconv {

// An error as the package raises it: (message, file, line, keyword, code,
// reason), the message and the reason in English.
pybind11::tuple ErrorTuple(const odm::TOdmFault& fault);
// An OMM's refusal for SGP4 the same way.
pybind11::tuple RefusalTuple(const std::string& file, const TOmmRefusal& refusal);

void AddOdmFunctions(pybind11::module_& m);

}  // namespace pyorbconv
