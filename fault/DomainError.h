#pragma once
// Domain errors of the mathematical functions.
//
// The square root of a negative number and the arc sine or arc cosine of a
// value beyond +-1 have no real value. These wrappers report such an argument
// to the installed reporter (the window shows a message box "sqrt: DOMAIN
// error" titled with the program's name) and return a NaN, and the
// computation goes on; a NaN that later reaches a comparison or a field is a
// floating-point fault of its own (see FloatFault.h).
//
// Every report is also counted in the thread that made it, so that a caller
// can tell whether the work it just ran met one: the window's handler
// boundary tells the NaN of a reported domain error from any other NaN, and
// the batch converter, which converts on several threads, fails the row.
//
// No Qt here.

#include <functional>

namespace fault {

// Called with the function's name ("sqrt", "asin", "acos").
using DomainErrorReporter = std::function<void(const char* function)>;

// Installs the reporter, for the whole process, and returns the previous one.
// An empty reporter restores the default, which writes "<function>: DOMAIN
// error" to standard error.
DomainErrorReporter SetDomainErrorReporter(DomainErrorReporter reporter);

// A reporter that shows nothing, for callers that read the count instead.
void IgnoreDomainError(const char* function);

// Reports a domain error of `function` and returns a quiet NaN.
double ReportDomainError(const char* function);

// How many domain errors the calling thread has reported since it started,
// and the function of the last one ("" before the first).
unsigned long DomainErrorCount() noexcept;
const char* LastDomainErrorFunction() noexcept;

// sqrt, asin and acos that report a domain error instead of failing silently.
double DomainSqrt(double x);
double DomainAsin(double x);
double DomainAcos(double x);

}  // namespace fault
