#pragma once
// The names of an orbit data message's blocks in the language of the run's
// messages. The reader names the block in the errors of a keyword out of
// place or missing ("X: missing in the state vector"); those names are
// odm's English (odm/Schema.h, and the reader's own for the ephemeris lines
// and the covariance matrix), translated here with the gettext context
// kOdmBlockContext, so that a run under a Russian locale says the block in
// Russian like the rest of the message.

#include "odm/OdmError.h"

#include <span>

namespace batch {

// The gettext context of the block names.
inline constexpr const char kOdmBlockContext[] = "block of an orbit data message";

// The English names the reader gives the blocks.
std::span<const char* const> OdmBlockNames();

// `fault` with the block it names (the value of a keyword out of place or
// missing) in the user's language; any other fault as it is.
odm::TOdmFault WithBlockNameTranslated(odm::TOdmFault fault);

}  // namespace batch
