/*
 * Compares what the descriptors and paths lead to, not their names, so a link or another spelling
 * of the output's path is found too.
 */
#include "batch/InputIsOutput.h"

#include "batch/BlockReader.h"
#include "batch/Messages.h"

#include <sys/stat.h>
#include <unistd.h>

namespace batch {

namespace {

// An inode number is unique only within its device, so both must agree.
bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

std::optional<std::string> InputThatIsOutput(const std::vector<std::string>& files, int outputFd) {
  struct stat output {};
  // Only a regular file grows: /dev/null or a terminal may well be both.
  if (::fstat(outputFd, &output) != 0 || !S_ISREG(output.st_mode)) return std::nullopt;
  const std::vector<std::string> standardInput{"-"};
  for (const std::string& file : files.empty() ? standardInput : files) {
    struct stat input {};
    // A redirected standard input has no path to look up, hence its descriptor.
    const bool looked = file == "-" ? ::fstat(STDIN_FILENO, &input) == 0 : ::stat(file.c_str(), &input) == 0;
    if (looked && SameFile(input, output)) return file == "-" ? Tr(TBlockReader::kStandardInputName) : file;
  }
  return std::nullopt;
}

}  // namespace batch
