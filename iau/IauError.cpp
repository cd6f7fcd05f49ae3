#include "iau/IauError.h"

#include "iau/IauErrorText.h"

#include <utility>

namespace iau {

TIauError::TIauError(TIauReason reason) : TIauError(std::move(reason), std::string()) {}

TIauError::TIauError(TIauReason reason, const std::string& location)
    : std::runtime_error(location + EnglishText(reason)), reason_(std::move(reason)) {}

TEopFileError::TEopFileError(std::string file, int line, TIauReason reason)
    : TIauError(std::move(reason), LocationText(file, line)), file_(std::move(file)), line_(line) {}

}  // namespace iau
