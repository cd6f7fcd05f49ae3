#pragma once
// Reals and integers written for files that the program reads back.
//
// No Qt here.

#include <cstdint>
#include <string>

namespace io {

// The shortest text that reads back as exactly `x` (std::to_chars without a
// format): "0" for zero, "-0" for minus zero, "2451897.5", "1e-05",
// "6.02214076e+23"; the C locale's full stop, never a thousands separator.
// An infinity and a NaN come out as "inf", "-inf" and "nan".
std::string RealText(double x);

// `n` in decimal, "-" before a negative value.
std::string IntegerText(std::int32_t n);

}  // namespace io
