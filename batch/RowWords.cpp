#include "batch/RowWords.h"

#include "batch/FaultText.h"
#include "batch/IauText.h"
#include "batch/Messages.h"

namespace batch {

const rows::TWording& RunWording() {
  static const rows::TWording wording{Tr, FaultText, IauReasonText};
  return wording;
}

void AppendRowMessage(std::string& err, std::string_view fileName, const rows::TLineFault& fault,
                      rows::EConversion conversion, const std::vector<std::string>& columnNames) {
  err.append(fileName);
  err += ':';
  err += std::to_string(fault.line);
  err += ':';
  err += std::to_string(fault.fault.column);
  err += ": ";
  err += rows::RowFaultText(fault.fault, conversion, columnNames, RunWording());
  err += '\n';
}

}  // namespace batch
