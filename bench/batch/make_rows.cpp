// Writes N rows of "date X Y Z Vx Vy Vz" (km, m/s) for the batch benchmark.
// Deterministic: the same N and order give the same file.
//
//   batch_make_rows N [sorted|repeating|newday|state] > rows.txt
//
// sorted (default): a spacecraft sampled every 10 s, so consecutive rows
//   share their day as an ephemeris file's rows do;
// repeating: a catalogue of many objects, each at its own epoch within six
//   weeks, so the days repeat out of order;
// newday: every row on a day of its own;
// state: the sorted rows without the date column.

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Days from 2024-01-01 in a 360-day calendar of 12 months of 28 days, to
// keep every date valid without calendar arithmetic.
void PrintDate(long day, long secondOfDay) {
  const long month = (day / 28) % 12 + 1, dom = day % 28 + 1, year = 2024 + day / 336;
  std::printf("%04ld-%02ld-%02ldT%02ld:%02ld:%02ld ", year, month, dom, secondOfDay / 3600, secondOfDay / 60 % 60,
              secondOfDay % 60);
}

}  // namespace

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : 1000000;
  const char* order = argc > 2 ? argv[2] : "sorted";
  const bool withDate = std::strcmp(order, "state") != 0;
  const bool repeating = std::strcmp(order, "repeating") == 0, newDay = std::strcmp(order, "newday") == 0;
  constexpr long kCatalogueDays = 42;
  const double radius = 6878.137, speed = 7612.6, rate = speed / (radius * 1000.0);
  const double inclination = 0.9;  // rad
  for (long k = 0; k < n; ++k) {
    const long seconds = k * 10;
    const double a = rate * static_cast<double>(seconds);
    const double x = radius * std::cos(a), y = radius * std::sin(a) * std::cos(inclination),
                 z = radius * std::sin(a) * std::sin(inclination);
    const double vx = -speed * std::sin(a), vy = speed * std::cos(a) * std::cos(inclination),
                 vz = speed * std::cos(a) * std::sin(inclination);
    if (withDate) {
      const long day = repeating ? 56 + (k * 7919) % kCatalogueDays : newDay ? k : seconds / 86400;
      PrintDate(day, seconds % 86400);
    }
    std::printf("%.6f %.6f %.6f %.6f %.6f %.6f\n", x, y, z, vx, vy, vz);
  }
  return 0;
}
