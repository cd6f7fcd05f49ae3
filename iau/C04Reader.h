#pragma once
// The reader of the IERS EOP C04 series (EOP 14 C04 and EOP 20 C04): values
// separated by blanks, described in EopFile.h.

#include "iau/EopTable.h"

#include <istream>
#include <string>

namespace iau {

TEopTable ReadC04(std::istream& text, const std::string& source);

}  // namespace iau
