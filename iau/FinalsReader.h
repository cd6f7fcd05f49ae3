#pragma once
// The reader of the IERS finals files (finals2000A.all, finals.all and their
// .data, .daily kin): fixed columns, described in EopFile.h.

#include "iau/EopFile.h"

#include <istream>
#include <string>

namespace iau {

TEopTable ReadFinals(std::istream& text, const std::string& source, TEopFormat format);

}  // namespace iau
