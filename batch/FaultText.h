#pragma once
// A numeric fault in the language of the run's messages.
//
// The numeric code raises codes (fault/FaultCodes.h). The batch converter
// words them from their English forms (fault/FaultText.h), each through
// gettext, so a Russian locale gives them back in Russian (batch/Messages.h).

#include "fault/FloatFault.h"

#include <string>

namespace batch {

// "division by zero: the distance from the Earth's centre is zero".
std::string FaultText(const fault::EFloatFault& fault);

}  // namespace batch
