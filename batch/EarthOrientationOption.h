#pragma once
// The Earth orientation data of a run of the IAU conversions, made once from
// the command line's options: the typed values for every row, the IERS file
// read whole, or zero, which the front ends then announce.

#include "batch/Options.h"
#include "iau/EarthOrientation.h"

#include <optional>
#include <string>

namespace batch {

// The format of an IERS file told by its name, in any case: a name holding
// "finals2000A" (IAU 2000A), else "c04" (EOP 14 or 20 C04), else "finals"
// (finals.all, IAU 1980); none for any other name.
std::optional<iau::TEopFormat> EopFormatOfName(const std::string& path);

// Throws iau::TIauError: a file that cannot be opened or read, a line that
// cannot be read (its what() names the file, the line and the reason), a
// format the file's name does not tell.
iau::TEarthOrientation LoadEarthOrientation(const TEarthOrientationOptions& options);

}  // namespace batch
