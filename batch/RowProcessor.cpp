#include "batch/RowProcessor.h"

#include "batch/RowWords.h"

namespace batch {

void TRowProcessor::Process(const rows::TBlock& block, rows::TBlockResult& result, std::uint64_t stopAfter) {
  rows_.Process(block, result, stopAfter);
  const std::string_view fileName = block.fileName ? std::string_view(*block.fileName) : std::string_view("-");
  for (const rows::TLineFault& fault : result.faults)
    AppendRowMessage(result.err, fileName, fault, conversion_, rows_.ColumnNames());
}

bool TRowProcessor::ProcessLine(std::string_view line, std::string_view fileName, std::uint64_t lineNumber,
                                std::string& out, std::string& err) {
  line_.Clear();
  const bool converted = rows_.ProcessLine(line, lineNumber, line_);
  out += line_.out;
  for (const rows::TLineFault& fault : line_.faults)
    AppendRowMessage(err, fileName, fault, conversion_, rows_.ColumnNames());
  return converted;
}

}  // namespace batch
