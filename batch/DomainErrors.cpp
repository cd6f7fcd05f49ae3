#include "batch/DomainErrors.h"

#include "platform/MathDomain.h"

#include <mutex>

namespace batch {

namespace {

thread_local unsigned long tCount = 0;
thread_local const char* tFunction = "";

void Count(const char* function) {
  ++tCount;
  tFunction = function;
}

}  // namespace

void InstallCountingDomainReporter() {
  static std::once_flag once;
  std::call_once(once, [] { SetDomainErrorReporter(Count); });
}

unsigned long ThreadDomainErrors() noexcept { return tCount; }
const char* ThreadLastDomainFunction() noexcept { return tFunction; }

}  // namespace batch
