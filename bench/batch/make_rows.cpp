// Writes N rows of "date X Y Z Vx Vy Vz" (km, m/s) for the batch benchmark:
// a spacecraft sampled every 10 s, so consecutive rows share their day as an
// ephemeris file's rows do. Deterministic: the same N gives the same file.
//
//   batch_make_rows N [state] > rows.txt   ("state": without the date column)

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  const long n = argc > 1 ? std::atol(argv[1]) : 1000000;
  const bool withDate = !(argc > 2 && std::strcmp(argv[2], "state") == 0);
  const double radius = 6878.137, speed = 7612.6, rate = speed / (radius * 1000.0);
  const double inclination = 0.9;  // rad
  for (long k = 0; k < n; ++k) {
    const long seconds = k * 10;
    const long day = seconds / 86400, inDay = seconds % 86400;
    // Days from 2024-01-01 in a 360-day calendar of 12 months of 28 days, to
    // keep every date valid without calendar arithmetic.
    const long month = (day / 28) % 12 + 1, dom = day % 28 + 1, year = 2024 + day / 336;
    const double a = rate * static_cast<double>(seconds);
    const double x = radius * std::cos(a), y = radius * std::sin(a) * std::cos(inclination),
                 z = radius * std::sin(a) * std::sin(inclination);
    const double vx = -speed * std::sin(a), vy = speed * std::cos(a) * std::cos(inclination),
                 vz = speed * std::cos(a) * std::sin(inclination);
    if (withDate)
      std::printf("%04ld-%02ld-%02ldT%02ld:%02ld:%02ld ", year, month, dom, inDay / 3600, inDay / 60 % 60, inDay % 60);
    std::printf("%.6f %.6f %.6f %.6f %.6f %.6f\n", x, y, z, vx, vy, vz);
  }
  return 0;
}
