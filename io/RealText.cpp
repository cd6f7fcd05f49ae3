#include "io/RealText.h"

#include <array>
#include <charconv>
#include <system_error>

namespace io {

std::string RealText(double x) {
  // The longest shortest form is 24 characters: "-2.2250738585072014e-308".
  std::array<char, 32> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x);
  if (result.ec != std::errc{}) return {};  // cannot happen with this buffer
  return std::string(buffer.data(), result.ptr);
}

std::string IntegerText(std::int32_t n) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace io
