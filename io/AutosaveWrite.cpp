#include "io/AutosaveWrite.h"

#include "text/NumberFormat.h"
#include "fault/FloatFault.h"

#include <cmath>
#include <type_traits>

namespace io {

namespace {

// The open interval of doubles whose truncation toward zero is a 32-bit
// integer; both bounds are exact doubles.
constexpr double kBelowInt32 = -2147483649.0;
constexpr double kAboveInt32 = 2147483648.0;

constexpr std::string_view kLineEnd = "\r\n";

// The fault of a value that cannot be kept, naming its field and the value
// as the file would write it.
fault::EFloatFault Unkeepable(fault::FaultKind kind, fault::EFaultPlace place, std::string_view control, double value) {
  return fault::EFloatFault(kind, place, {std::string(control), text::ShortestText(value)});
}

}  // namespace

double AutosaveReal(double value, std::string_view control) {
  if (std::isnan(value))
    throw Unkeepable(fault::FaultKind::InvalidOperation, fault::EFaultPlace::AutosaveValueNotANumber, control, value);
  if (std::isinf(value))
    throw Unkeepable(fault::FaultKind::Overflow, fault::EFaultPlace::AutosaveValueOutOfRange, control, value);
  return value;
}

std::int32_t AutosaveInteger(double value, std::string_view control) {
  // Written so that a NaN fails the test too.
  if (!(value > kBelowInt32 && value < kAboveInt32))
    throw Unkeepable(fault::FaultKind::InvalidOperation, fault::EFaultPlace::AutosaveValueNotInteger, control, value);
  return static_cast<std::int32_t>(value);
}

std::string FormatAutosave(const TAutosaveValues& values) {
  std::string text;
  text.reserve(1024);
  int line = 1;
  bool line_empty = true;
  for (const TAutosaveSlot& slot : kAutosaveLayout) {
    if (slot.line != line) {
      text += kLineEnd;
      line = slot.line;
      line_empty = true;
    }
    if (!line_empty) text += ' ';
    line_empty = false;
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          if constexpr (std::is_same_v<Member, TRealMember>)
            text += text::ShortestText(AutosaveReal(values.*member, slot.control));
          else if constexpr (std::is_same_v<Member, TIntegerMember>)
            text += text::IntegerText(values.*member);
          else
            text += values.*member ? '1' : '0';
        },
        slot.member);
  }
  text += kLineEnd;
  return text;
}

}  // namespace io
