#pragma once
// The reasons of iau's errors in the language of the run's messages.
//
// iau/ words its errors in English, as a library below the front ends does.
// Each of its texts has its form here, marked for translation, so that a
// run under a Russian locale says an Earth orientation file's fault, or a
// date the IAU frames cannot take, in Russian like every other message. A
// text not known here (a new one in iau/) stays as iau/ words it.

#include "iau/IauError.h"

#include <string>
#include <string_view>

namespace batch {

// One of iau's reasons, translated.
std::string IauReasonText(std::string_view reason);

// True when the reason is one of the texts known here.
bool KnowsIauReason(std::string_view reason);

// The whole message of an iau error: "FILE:LINE: reason" for a file's line,
// the reason alone otherwise, translated.
std::string IauErrorText(const iau::TIauError& error);

}  // namespace batch
