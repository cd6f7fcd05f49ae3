#include "fault/DomainError.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <mutex>
#include <utility>

namespace fault {

namespace {

void PrintDomainError(const char* function) { std::fprintf(stderr, "%s: DOMAIN error\n", function); }

// The reporter is set once at start-up (or by a test) and called from every
// thread that computes; the lock keeps a change from racing a call.
std::mutex reporter_lock;

DomainErrorReporter& Reporter() {
  static DomainErrorReporter reporter = PrintDomainError;
  return reporter;
}

thread_local unsigned long thread_count = 0;
thread_local const char* thread_last_function = "";

}  // namespace

DomainErrorReporter SetDomainErrorReporter(DomainErrorReporter reporter) {
  if (!reporter) reporter = PrintDomainError;
  const std::lock_guard<std::mutex> hold(reporter_lock);
  return std::exchange(Reporter(), std::move(reporter));
}

void IgnoreDomainError(const char* /*function*/) {}

double ReportDomainError(const char* function) {
  ++thread_count;
  thread_last_function = function;
  DomainErrorReporter reporter;
  {
    const std::lock_guard<std::mutex> hold(reporter_lock);
    reporter = Reporter();
  }
  reporter(function);
  return std::numeric_limits<double>::quiet_NaN();
}

unsigned long DomainErrorCount() noexcept { return thread_count; }
const char* LastDomainErrorFunction() noexcept { return thread_last_function; }

double DomainSqrt(double x) {
  // A NaN argument is not a domain error of its own: it stays a NaN.
  if (x < 0.0) return ReportDomainError("sqrt");
  return std::sqrt(x);
}

double DomainAsin(double x) {
  if (x < -1.0 || x > 1.0) return ReportDomainError("asin");
  return std::asin(x);
}

double DomainAcos(double x) {
  if (x < -1.0 || x > 1.0) return ReportDomainError("acos");
  return std::acos(x);
}

}  // namespace fault
