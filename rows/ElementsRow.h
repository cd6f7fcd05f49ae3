#pragma once
// The result columns of state-to-elements in their order (rows/Conversion.cpp's
// table): A e i omega niu w Ha Hp Eniu u. Written once for the row
// converter and for the loops that convert such rows a block at a time.

#include "conversions/OrbitPanel.h"

#include <array>

namespace rows {

inline constexpr std::size_t kElementsColumns = 10;

inline std::array<double, kElementsColumns> ElementsColumns(const conversions::TScreenElements& el) {
  return {el.A, el.e, el.i, el.omega, el.niu, el.w, el.Ha, el.Hp, el.Eniu, el.u};
}

}  // namespace rows
