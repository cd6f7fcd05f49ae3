#pragma once
// Which floating-point fault a call raised, for the tests that assert the
// kind of fault and not only that there was one.

#include "fault/FloatFault.h"

#include <gtest/gtest.h>

#include <optional>
#include <utility>

namespace test_support {

// The kind of fault `call` raised, or nothing when it returned.
template <class Call>
std::optional<fault::FaultKind> RaisedFault(Call&& call) {
  try {
    std::forward<Call>(call)();
  } catch (const fault::EFloatFault& fault) {
    return fault.Kind();
  }
  return std::nullopt;
}

// The kind of fault `call` raised. A call that raised none fails the test
// (and gives Overflow, so that the caller's comparison goes on).
template <class Call>
fault::FaultKind FaultOf(Call&& call) {
  const std::optional<fault::FaultKind> kind = RaisedFault(std::forward<Call>(call));
  if (!kind) {
    ADD_FAILURE() << "no floating-point fault raised";
    return fault::FaultKind::Overflow;
  }
  return *kind;
}

}  // namespace test_support
