#pragma once
// The errors of the IAU frames: a date the data does not cover, a time scale
// that is not defined, an Earth orientation file that cannot be read. Each
// carries its reason as a code with its values (iau/IauReason.h); a front
// end words it from those. what() is the English text, for debugging.

#include "iau/IauReason.h"

#include <stdexcept>
#include <string>

namespace iau {

class TIauError : public std::runtime_error {
public:
  explicit TIauError(TIauReason reason);

  const TIauReason& Reason() const { return reason_; }

protected:
  // what() is `location` ("FILE:LINE: ") and the English reason.
  TIauError(TIauReason reason, const std::string& location);

private:
  TIauReason reason_;
};

// A line of an Earth orientation file that cannot be read, or a file that
// cannot be opened: what() is "FILE:LINE: REASON" (no line for the whole file).
class TEopFileError : public TIauError {
public:
  TEopFileError(std::string file, int line, TIauReason reason);

  const std::string& File() const { return file_; }
  int Line() const { return line_; }

private:
  std::string file_;
  int line_;
};

}  // namespace iau
