#pragma once
// An input that is the output file: `orbconv-batch ask-to-j2000 f >> f`
// would read its own results back and grow f without end. Such a run is
// refused before any row is read, as cat refuses it.

#include <optional>
#include <string>
#include <vector>

namespace batch {

// The name of the first of `files` (none, or "-", for standard input) that
// is the same file (device and inode) as `outputFd`, when that is a regular
// file; nothing when none is. A file that cannot be looked at is left to the
// reader, which says why.
std::optional<std::string> InputThatIsOutput(const std::vector<std::string>& files, int outputFd);

}  // namespace batch
