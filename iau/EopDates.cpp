#include "iau/EopDates.h"

#include <erfa.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace iau {

namespace {

constexpr double kMjdZero = 2400000.5;
constexpr std::int64_t kStepsPerDay = 100000;  // five decimals
// Beyond this the steps of five decimals no longer fit a 64-bit count.
constexpr double kLargestSteppedMjd = 1e12;

}  // namespace

std::string IsoDateOfMjd(int mjd) {
  int year = 0, month = 0, day = 0;
  double fraction = 0.0;
  if (eraJd2cal(kMjdZero, mjd, &year, &month, &day, &fraction) != 0) return fmt::format("MJD {}", mjd);
  return fmt::format("{:04d}-{:02d}-{:02d}", year, month, day);
}

std::string MjdOutsideText(double mjd, int firstMjd, int lastMjd) {
  if (!std::isfinite(mjd) || std::fabs(mjd) > kLargestSteppedMjd) return fmt::format("{:.5f}", mjd);
  // In steps of 1e-5 day: before the first day rounded down, after the last
  // up, and at least one step outside.
  const double scaled = mjd * static_cast<double>(kStepsPerDay);
  const std::int64_t steps = mjd < firstMjd
                                 ? std::min(static_cast<std::int64_t>(std::floor(scaled)), firstMjd * kStepsPerDay - 1)
                                 : std::max(static_cast<std::int64_t>(std::ceil(scaled)), lastMjd * kStepsPerDay + 1);
  const char* sign = steps < 0 ? "-" : "";
  const std::uint64_t magnitude = steps < 0 ? 0 - static_cast<std::uint64_t>(steps) : static_cast<std::uint64_t>(steps);
  const auto perDay = static_cast<std::uint64_t>(kStepsPerDay);
  return fmt::format("{}{}.{:05d}", sign, magnitude / perDay, magnitude % perDay);
}

}  // namespace iau
