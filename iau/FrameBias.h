#pragma once
// The mean equator and equinox of J2000.0 and the GCRS: the constant frame
// bias of IAU 2006 (eraBp06), some 23 mas; [J2000] = B [GCRS].

#include "iau/State.h"

namespace iau {

const TRotation& FrameBias();

TState GcrsToJ2000(const TState& gcrs);
TState J2000ToGcrs(const TState& j2000);

}  // namespace iau
