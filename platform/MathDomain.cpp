#include "platform/MathDomain.h"

#include <atomic>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>

namespace {

void PrintDomainError(const char* function) { std::fprintf(stderr, "%s: DOMAIN error\n", function); }

DomainErrorReporter& Reporter() {
  static DomainErrorReporter reporter = PrintDomainError;
  return reporter;
}

// Counted from every thread that computes (the batch converter runs several).
std::atomic<unsigned long> reported_count{0};

}  // namespace

DomainErrorReporter SetDomainErrorReporter(DomainErrorReporter reporter) {
  if (!reporter) reporter = PrintDomainError;
  return std::exchange(Reporter(), std::move(reporter));
}

double ReportDomainError(const char* function) {
  reported_count.fetch_add(1, std::memory_order_relaxed);
  Reporter()(function);
  return std::numeric_limits<double>::quiet_NaN();
}

unsigned long DomainErrorCount() noexcept { return reported_count.load(std::memory_order_relaxed); }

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
