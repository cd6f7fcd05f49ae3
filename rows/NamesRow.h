#pragma once
// The shape of the output: the separator of each format, and the header row
// that the batch converter's --names writes first, naming each column with
// its unit.

#include "rows/RowSettings.h"

#include <string>

namespace rows {

char SeparatorOf(EOutputFormat format);

// "date X_km Y_km Z_km Vx_m_s Vy_m_s Vz_m_s\n" for ask-to-j2000: the columns
// copied from the input (none given by an option), then the results.
std::string NamesRow(const TRowSettings& settings);

}  // namespace rows
