#pragma once
// A fixture that records the domain errors its test reports, by function
// name ("sqrt", "asin", "acos"), instead of showing them, and puts the
// previous reporter back afterwards.

#include "fault/DomainError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_support {

class DomainErrorRecorder : public ::testing::Test {
protected:
  void SetUp() override {
    previous_ = fault::SetDomainErrorReporter([this](const char* function) { reported_.push_back(function); });
  }
  void TearDown() override { fault::SetDomainErrorReporter(previous_); }

  // The functions reported so far, in order.
  std::vector<std::string> reported_;

private:
  fault::DomainErrorReporter previous_;
};

}  // namespace test_support
