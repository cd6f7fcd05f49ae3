#pragma once
// Work run in a child process by a user without privileges, for tests of
// folders in which no new file may be made: root may make files anywhere,
// so a test run by root drops to the unprivileged user id (nobody) in the
// child; anyone else runs as themselves. The child's answer comes back as
// a string, its failures as a text in angle brackets.

#include <string>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

// The user id the child drops to when the test runs as root.
inline constexpr uid_t kUnprivilegedUser = 65534;

// `work()` (returning std::string) run in a child process as above.
template <class Work>
std::string InUnprivilegedChild(Work work) {
  int channel[2];
  if (pipe(channel) != 0) return "<no pipe>";
  const pid_t child = fork();
  if (child < 0) return "<no child>";
  if (child == 0) {
    close(channel[0]);
    if (geteuid() == 0 && (setgid(kUnprivilegedUser) != 0 || setuid(kUnprivilegedUser) != 0)) _exit(2);
    const std::string answer = work();
    const ssize_t written = write(channel[1], answer.data(), answer.size());
    _exit(written == static_cast<ssize_t>(answer.size()) ? 0 : 3);
  }
  close(channel[1]);
  std::string answer;
  char buffer[256];
  for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
    answer.append(buffer, static_cast<std::size_t>(n));
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "<the child process failed>";
  return answer;
}

}  // namespace test_support
