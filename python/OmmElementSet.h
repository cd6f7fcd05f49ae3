#pragma once
// An OMM's mean elements as the element set SGP4 takes: odm's Sgp4Elements,
// with the name, catalogue number, designator and counts of the OMM. The
// OMM must be of TEME and UTC, SGP4's own frame and time: one of another
// frame or time system that odm maps is refused here, since SGP4's states
// would be taken for that frame's.
//
// No Python here.

#include "python/OdmCore.h"
#include "tle/Tle.h"

#include <string>
#include <variant>

namespace pyorbconv {

struct TOmmRefusal {
  int line = 0;
  std::string keyword;
  const char* code = "";  // "frame_not_teme", "time_system_not_utc"
  std::string reason;     // in English, starting with the keyword
};

// The set, or the refusal; TOdmError from odm's checks (the frames' table,
// MEAN_ELEMENT_THEORY, MEAN_MOTION, BSTAR).
std::variant<tle::TTle, TOmmRefusal> ElementSetOfOmm(const TOdmCore& omm);

}  // namespace pyorbconv
