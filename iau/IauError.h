#pragma once
// The errors of the IAU frames: a date the data does not cover, a time scale
// that is not defined, an Earth orientation file that cannot be read.

#include <stdexcept>
#include <string>

namespace iau {

class TIauError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A line of an Earth orientation file that cannot be read, or a file that
// cannot be opened: what() is "FILE:LINE: REASON" (no line for the whole file).
class TEopFileError : public TIauError {
 public:
  TEopFileError(std::string file, int line, std::string reason);

  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  const std::string& Reason() const { return reason_; }

 private:
  std::string file_;
  int line_;
  std::string reason_;
};

}  // namespace iau
