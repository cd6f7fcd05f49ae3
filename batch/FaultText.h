#pragma once
// A numeric fault in the language of the run's messages.
//
// The numeric code (matem/, frames/, conversions/) words its faults in
// Russian, as the window shows them. The batch converter speaks English by
// default: each of those texts has its English wording here, which gettext
// gives back in Russian under a Russian locale (batch/Messages.h).

#include "fault/FloatFault.h"

#include <string>
#include <string_view>

namespace batch {

// "division by zero: the distance from the Earth's centre is zero".
std::string FaultText(const fault::EFloatFault& fault);

// The English wording of one text of the numeric code (the whole text or a
// part of a composed one: "координата"), or null when there is none.
const char* EnglishFaultText(std::string_view russian);

// True for every Russian text a fault can carry that has its English
// wording here: the texts, the composed endings, the names of the kinds.
bool KnowsFaultText(std::string_view russian);

}  // namespace batch
