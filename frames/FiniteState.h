#pragma once
// The range test every conversion makes on its result.
//
// The conversions are sums of products of finite numbers, so a result that is
// not finite can only come from an intermediate beyond the double range (or
// from an input that was not finite to begin with). Rather than hand such a
// value on, the conversion raises the floating-point fault that the
// arithmetic would have raised.

#include "matem/Kepler.h"
#include "matem/Vector.h"

namespace frames::detail {

bool IsFinite(matem::TVector a);
bool IsFinite(const matem::TStateVector& s);

// Returns `result` when all six components are finite. Otherwise raises
// fault::EFloatFault: overflow when `inputsFinite` (an intermediate left the range),
// invalid operation when not (a NaN or an infinity came in). `where` names the
// conversion for the message.
matem::TStateVector CheckedResult(const matem::TStateVector& result, bool inputsFinite, const char* where);

}  // namespace frames::detail
