#pragma once
// A run ended by a signal (Ctrl+C, a terminal closed, kill, a closed pipe
// on standard error) leaves no temporary file of -o behind: the signal's handler removes it, then the
// signal ends the program as it would have. A write beyond the file-size
// limit fails with its errno (EFBIG) instead of ending the program, so that
// it is reported and the temporary file removed like any failed write.

#include <string>

namespace batch {

// From now on a signal removes `temporary` before it ends the program.
void RemoveOnSignal(const std::string& temporary);

// The temporary file is gone (renamed or removed): nothing to remove.
void ForgetTemporary();

}  // namespace batch
