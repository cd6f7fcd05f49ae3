#pragma once
// Domain errors of the mathematical functions, counted per thread.
//
// In the window a domain error shows a message and the computation goes on
// with a NaN. In the batch converter it fails the row instead: the reporter
// installed here prints nothing and only counts, in the thread that
// converts, so each worker can tell whether its row met one.

namespace batch {

// Installs the counting reporter in place of the default one. Call once,
// before any conversion; further calls do nothing.
void InstallCountingDomainReporter();

// Domain errors reported in this thread so far, and the function of the last.
unsigned long ThreadDomainErrors() noexcept;
const char* ThreadLastDomainFunction() noexcept;

}  // namespace batch
