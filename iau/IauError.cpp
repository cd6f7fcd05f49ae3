#include "iau/IauError.h"

#include <utility>

namespace iau {
namespace {

std::string Located(const std::string& file, int line, const std::string& reason) {
  if (line <= 0) return file + ": " + reason;
  return file + ":" + std::to_string(line) + ": " + reason;
}

}  // namespace

TEopFileError::TEopFileError(std::string file, int line, std::string reason)
    : TIauError(Located(file, line, reason)), file_(std::move(file)), line_(line), reason_(std::move(reason)) {}

}  // namespace iau
