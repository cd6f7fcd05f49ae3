#pragma once
// iau's errors in the language of the run's messages: the English form of
// the reason's code (iau/IauErrorText.h) through gettext, its values filled
// in, so that a run under a Russian locale says an Earth orientation file's
// fault, or a date the IAU frames cannot take, in Russian like every other
// message.

#include "iau/IauError.h"
#include "iau/IauReason.h"

#include <string>

namespace batch {

// One of iau's reasons, translated. A translation whose fields do not take
// the reason's values gives the English text.
std::string IauReasonText(const iau::TIauReason& reason);

// The whole message of an iau error: "FILE:LINE: reason" for a file's line,
// the reason alone otherwise, translated.
std::string IauErrorText(const iau::TIauError& error);

}  // namespace batch
