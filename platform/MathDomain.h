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
// No Qt here.

#include <functional>

// Called with the function's name ("sqrt", "asin", "acos").
using DomainErrorReporter = std::function<void(const char* function)>;

// Installs the reporter and returns the previous one. The default reporter
// writes "<function>: DOMAIN error" to standard error.
DomainErrorReporter SetDomainErrorReporter(DomainErrorReporter reporter);

// Reports a domain error of `function` and returns a quiet NaN.
double ReportDomainError(const char* function);

// How many domain errors have been reported since start-up. The window's
// handler boundary uses it to tell the NaN of a reported domain error from
// any other NaN.
unsigned long DomainErrorCount() noexcept;

// sqrt, asin and acos that report a domain error instead of failing silently.
double DomainSqrt(double x);
double DomainAsin(double x);
double DomainAcos(double x);
