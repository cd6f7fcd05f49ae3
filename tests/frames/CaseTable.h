#pragma once
// Every date of the table with every orbit, as a parameter list with readable
// test names.

#include "FrameCases.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace frame_cases {

struct TCase {
  TNamedDate date;
  TNamedState state;
};

inline std::vector<TCase> AllCases() {
  std::vector<TCase> cases;
  for (const auto& d : kDates)
    for (const auto& s : kStates) cases.push_back({d, s});
  return cases;
}

inline std::string CaseName(const testing::TestParamInfo<TCase>& info) {
  std::string name = std::string(info.param.state.name) + "_" + info.param.date.name;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

}  // namespace frame_cases
