#pragma once
// The values of one row as every conversion takes and gives them, in the
// units of the screen (km, m/s, degrees).

#include "matem/JulianDate.h"

#include <array>
#include <cstddef>

namespace rows {

// The six values a state-vector row holds.
inline constexpr std::size_t kStateValues = 6;

// The most result columns a conversion writes (j2000-model-difference).
inline constexpr std::size_t kMaxResults = 14;

struct TRowInput {
  matem::TCalendarTime date;
  double sinceFreeze = 0.0;
  std::array<double, kStateValues> values{};  // the six typed values
};

using TRowResult = std::array<double, kMaxResults>;

}  // namespace rows
