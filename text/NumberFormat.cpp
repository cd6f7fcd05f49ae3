#include "text/NumberFormat.h"

#include <array>
#include <charconv>
#include <system_error>

namespace text {

namespace {

// The longest shortest form is 24 characters: "-2.2250738585072014e-308".
constexpr std::size_t kShortestRoom = 32;

}  // namespace

std::string FormatFixed(double x, int decimals) {
  std::string out;
  AppendFixed(out, x, decimals);
  return out;
}

void AppendFixed(std::string& out, double x, int decimals) {
  if (decimals < 0) decimals = 0;
  // Fixed notation of the largest double takes 309 integer digits; add the
  // sign, the point and the decimals.
  const std::size_t room = static_cast<std::size_t>(decimals) + 320;
  const std::size_t size = out.size();
  out.resize(size + room);
  const auto r = std::to_chars(out.data() + size, out.data() + size + room, x, std::chars_format::fixed, decimals);
  out.resize(r.ec == std::errc{} ? static_cast<std::size_t>(r.ptr - out.data()) : size);
}

std::string ShortestText(double x) {
  std::string out;
  AppendShortest(out, x);
  return out;
}

void AppendShortest(std::string& out, double x) {
  const std::size_t size = out.size();
  out.resize(size + kShortestRoom);
  const auto r = std::to_chars(out.data() + size, out.data() + size + kShortestRoom, x);
  out.resize(r.ec == std::errc{} ? static_cast<std::size_t>(r.ptr - out.data()) : size);
}

std::string IntegerText(std::int32_t n) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace text
