#include "batch/InterruptedRun.h"

#include <csignal>
#include <cstring>
#include <unistd.h>

namespace batch {

namespace {

// The signals that end a run from outside, and SIGPIPE: a reader of
// standard error that has gone ends the run quietly, as it ends any filter.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

// The handler may only read plain data: the path, set before the handlers
// are installed, and whether it still names the temporary file.
char temporaryPath[4096];
volatile std::sig_atomic_t temporaryExists = 0;

extern "C" void RemoveTemporaryAndEnd(int signal) {
  if (temporaryExists != 0) ::unlink(temporaryPath);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void RemoveOnSignal(const std::string& temporary) {
  std::signal(SIGXFSZ, SIG_IGN);
  if (temporary.empty() || temporary.size() >= sizeof temporaryPath) return;
  std::memcpy(temporaryPath, temporary.c_str(), temporary.size() + 1);
  temporaryExists = 1;
  struct sigaction removing {};
  removing.sa_handler = RemoveTemporaryAndEnd;
  sigemptyset(&removing.sa_mask);
  for (const int signal : kEndingSignals) {
    struct sigaction before {};
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
      ::sigaction(signal, &removing, nullptr);
  }
}

void ForgetTemporary() { temporaryExists = 0; }

}  // namespace batch
