#pragma once
// The texts of --help and --version. The list of conversions in --help is
// made from the conversion table (batch/Conversion.h).

#include <string>

namespace batch {

std::string HelpText();
std::string VersionText();

}  // namespace batch
