#include "iau/EopFile.h"

#include "iau/C04Reader.h"
#include "iau/FinalsReader.h"
#include "iau/IauError.h"

#include <fstream>

namespace iau {

TEopTable ReadEop(std::istream& text, const std::string& source, TEopFormat format) {
  if (format == TEopFormat::C04) return ReadC04(text, source);
  return ReadFinals(text, source, format);
}

TEopTable ReadEopFile(const std::string& path, TEopFormat format) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw TEopFileError(path, 0, {EIauReason::CannotOpen, {}});
  return ReadEop(file, path, format);
}

}  // namespace iau
