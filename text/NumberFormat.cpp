#include "text/NumberFormat.h"

#include <array>
#include <charconv>
#include <system_error>

namespace text {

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

char* WriteShortest(char* out, double x) {
  const auto r = std::to_chars(out, out + kShortestRoom, x);
  return r.ec == std::errc{} ? r.ptr : out;
}

void AppendShortest(std::string& out, double x) {
  const std::size_t size = out.size();
  out.resize(size + kShortestRoom);
  out.resize(static_cast<std::size_t>(WriteShortest(out.data() + size, x) - out.data()));
}

std::string IntegerText(std::int32_t n) {
  std::array<char, 16> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), n);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace text
