#pragma once
// Small Earth orientation files for the tests: published rows, and rows in
// the finals layout made from chosen values.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace iau_test {

// A file with the given text, removed at the end of the test.
class TTempFile {
public:
  TTempFile(const std::string& name, const std::string& text) {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("orbconv-iau-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + "-" + name);
    std::ofstream(path_, std::ios::binary) << text;
  }
  ~TTempFile() { std::filesystem::remove(path_); }
  TTempFile(const TTempFile&) = delete;
  TTempFile& operator=(const TTempFile&) = delete;

  std::string Path() const { return path_.string(); }

private:
  std::filesystem::path path_;
};

// finals2000A.data, MJD 57754 to 57757 (2017-01-01 to 04), as published by
// the IERS: Bulletin A and B values.
inline const std::string kFinals2017 =
    "17 1 1 57754.00 I  0.080504 0.000028  0.263145 0.000028  I 0.5912821 0.0000077  1.0342 0.0050  I     0.012    0.119    -0.168    0.018  0.080450  0.263074  0.5912975    -0.019    -0.057\n"
    "17 1 2 57755.00 I  0.080285 0.000029  0.263605 0.000032  I 0.5901752 0.0000063  1.1730 0.0048  I    -0.001    0.040    -0.156    0.033  0.080275  0.263595  0.5902149    -0.027    -0.065\n"
    "17 1 3 57756.00 I  0.080265 0.000034  0.264004 0.000031  I 0.5889406 0.0000058  1.2984 0.0042  I    -0.009    0.049    -0.150    0.059  0.080351  0.264010  0.5889684    -0.027    -0.074\n"
    "17 1 4 57757.00 I  0.080001 0.000036  0.264281 0.000033  I 0.5875626 0.0000055  1.4712 0.0039  I    -0.021    0.049    -0.149    0.059  0.080144  0.264241  0.5875625    -0.013    -0.084\n";

// The same days of EOP 14 C04 (eopc04_14_IAU2000.62-now), with the start of
// its header.
inline const std::string kC04Header =
    "                          EARTH ORIENTATION PARAMETERS (IERS)\n"
    "      Date      MJD      x          y        UT1-UTC       LOD         dX        dY\n"
    "                         \"          \"           s           s          \"         \"\n"
    "\n";
inline const std::string kC04Rows2017 =
    "2017   1   1  57754   0.080406   0.263110   0.5912977   0.0010160  -0.000041  -0.000127   0.000060   0.000045  0.0000116  0.0000140    0.000046    0.000042\n"
    "2017   1   2  57755   0.080234   0.263612   0.5901980   0.0011845  -0.000051  -0.000127   0.000059   0.000044  0.0000163  0.0000138    0.000043    0.000040\n"
    "2017   1   3  57756   0.080325   0.264049   0.5889489   0.0013554  -0.000060  -0.000127   0.000059   0.000044  0.0000209  0.0000138    0.000044    0.000040\n"
    "2017   1   4  57757   0.080085   0.264248   0.5875560   0.0014755  -0.000069  -0.000128   0.000060   0.000045  0.0000256  0.0000139    0.000044    0.000040\n";

// A finals2000A line with Bulletin A values only: pole in arcsec, UT1 - UTC
// in s, dX, dY in mas.
inline std::string FinalsLine(int year, int month, int day, int mjd, double xp, double yp, double dut1, double dX = 0.0,
                              double dY = 0.0) {
  char line[160];
  std::snprintf(line, sizeof line,
                "%2d%2d%2d %8.2f I %9.6f%9.6f %9.6f%9.6f  I%10.7f%10.7f %7.4f%7.4f  I %9.3f%9.3f %9.3f%9.3f\n",
                year % 100, month, day, static_cast<double>(mjd), xp, 0.0001, yp, 0.0001, dut1, 0.00001, 0.0, 0.0, dX,
                0.1, dY, 0.1);
  return line;
}

}  // namespace iau_test
