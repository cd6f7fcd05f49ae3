#pragma once
// The text of the autosave file, and the checks a value passes before it may
// be written.
//
// The window collects every value first (AutosaveReal, AutosaveInteger), and
// only when all of them passed does it write the file, so a value that
// cannot be kept never leaves a half-written file behind.
//
// No Qt here.

#include "io/AutosaveValues.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace io {

// A field's value as a real of the file. An infinity (a typed value beyond
// the double range) raises fault::EFloatFault overflow, a NaN invalid operation;
// the fault's subject names `control` and the value.
double AutosaveReal(double value, std::string_view control);

// A field's value as an integer of the file: truncated toward zero. A value
// with no 32-bit integer (infinite, NaN, at or beyond 2^31 in magnitude once
// truncated) raises fault::EFloatFault invalid operation naming `control` and
// the value.
std::int32_t AutosaveInteger(double value, std::string_view control);

// The twelve lines: values separated by one space, every line ended by
// CR LF, reals in their shortest exact form (RealText). Every real must be
// finite; a non-finite one raises fault::EFloatFault as AutosaveReal does.
std::string FormatAutosave(const TAutosaveValues& values);

}  // namespace io
