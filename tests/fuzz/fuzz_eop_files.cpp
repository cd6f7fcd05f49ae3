// Fuzz target: the readers of the IERS Earth orientation files
// (iau::ReadEop: finals2000A, finals 1980, EOP C04).
//
// The first byte picks the format, the rest is the file's text. Checked: a
// file read gives a table of at least the interpolation's four days whose
// values at its days are finite and within their physical bounds, whose
// predictions (if any) start at one of its days, and which refuses an
// instant outside them; a file refused names a line within the text (0 for
// the whole file) and a reason. Any other exception, or a crash, is a finding.

#include "iau/EopBounds.h"
#include "iau/EopFile.h"
#include "iau/IauError.h"
#include "iau/IauErrorText.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

constexpr iau::TEopFormat kFormats[] = {iau::TEopFormat::Finals2000A, iau::TEopFormat::Finals1980,
                                        iau::TEopFormat::C04};

// At a day of the table the interpolation gives that day's own values, so
// they are finite as read. (The rate of UT1 - UTC mixes four days and may
// overflow for values no file holds.)
bool Finite(const iau::TEopValues& v) {
  return std::isfinite(v.dut1) && std::isfinite(v.xp) && std::isfinite(v.yp) && std::isfinite(v.dX) &&
         std::isfinite(v.dY);
}

// Within the bounds the readers hold each value to, with the rounding of
// the conversion to radians.
bool WithinBounds(const iau::TEopValues& v) {
  constexpr double kSlack = 1.0 + 1e-12;
  const double pole = iau::kMaxPoleArcsec * iau::kRadPerArcsec * kSlack;
  const double offset = iau::kMaxPoleOffsetMas * iau::kRadPerMilliarcsec * kSlack;
  return iau::WithinBound(v.xp, pole) && iau::WithinBound(v.yp, pole) &&
         iau::WithinBound(v.dut1, iau::kMaxPredictedUt1MinusUtc * kSlack) && iau::WithinBound(v.dX, offset) &&
         iau::WithinBound(v.dY, offset);
}

iau::TUtc AtMjd(double mjd) { return iau::TUtc{{2400000.5, mjd}}; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const iau::TEopFormat format = kFormats[data[0] % 3];
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  const long lines = static_cast<long>(std::count(text.begin(), text.end(), '\n')) + 1;
  std::istringstream in(text);
  try {
    const iau::TEopTable table = iau::ReadEop(in, "fuzz", format);
    Require(table.LastMjd() - table.FirstMjd() + 1 >= iau::kEopInterpolationPoints);
    // The table took TAI - UTC of each of its days when it was made: every
    // day of it is an instant it can give.
    for (const int mjd : {table.FirstMjd(), (table.FirstMjd() + table.LastMjd()) / 2, table.LastMjd()}) {
      const iau::TEopValues v = table.At(AtMjd(mjd));
      Require(Finite(v) && WithinBounds(v));
    }
    if (const auto predicted = table.FirstPredictedMjd())
      Require(*predicted >= table.FirstMjd() && *predicted <= table.LastMjd());
    bool refused = false;
    try {
      table.At(AtMjd(table.LastMjd() + 1.5));
    } catch (const iau::TIauError&) {
      refused = true;
    }
    Require(refused);
  } catch (const iau::TEopFileError& e) {
    Require(e.Line() >= 0 && e.Line() <= lines);
    Require(iau::FilledForm(iau::EnglishForm(e.Reason().code), e.Reason().arguments).has_value());
    Require(e.File() == "fuzz");
  } catch (const iau::TIauError& e) {
    // A table that cannot be made: days before UTC, or not following one
    // another.
    Require(e.what()[0] != '\0');
  }
  return 0;
}
