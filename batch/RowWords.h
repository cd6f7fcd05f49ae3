#pragma once
// The rows' faults and notices in the language of the run's messages: the
// English forms of rows/RowFaultText.h through gettext (batch/Messages.h),
// the numeric faults through batch/FaultText.h, iau's reasons through
// batch/IauText.h.

#include "rows/Block.h"
#include "rows/RowFaultText.h"

#include <string>
#include <string_view>
#include <vector>

namespace batch {

const rows::TWording& RunWording();

// "FILE:LINE:COLUMN: reason\n", as the GNU habit has it.
void AppendRowMessage(std::string& err, std::string_view fileName, const rows::TLineFault& fault,
                      rows::EConversion conversion, const std::vector<std::string>& columnNames);

}  // namespace batch
