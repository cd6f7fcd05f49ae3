// What the program's frame model costs at the user's orbit: a J2000 state
// taken to the Greenwich rotating frame as orbconv forms it (J2000 -> АСК by
// the precession-nutation of 0h UT, АСК -> ГВСК by the mean sidereal angle,
// the time as typed), against the ITRS vector of the same instant by the
// IAU 2006/2000A chain of iau/, with zero Earth orientation data and with
// typical values. Prints a Markdown table of the differences.
//
// Run: build/bench/iau/model_difference

#include "frames/Frames.h"
#include "iau/IauFrames.h"

#include <cmath>
#include <cstdio>

namespace {

struct TOrbit {
  const char* name;
  iau::TState j2000;
};

// A circular orbit 400 km high inclined 51.6 degrees, and a geostationary one.
const TOrbit kOrbits[] = {
    {"LEO", {{6778137.0, 0.0, 0.0}, {0.0, 7668.6 * 0.6211, 7668.6 * 0.7837}}},
    {"GEO", {{42164000.0 * 0.7071, 42164000.0 * 0.7071, 0.0}, {-3074.7 * 0.7071, 3074.7 * 0.7071, 0.0}}},
};

struct TDate {
  int year, month, day, hour, minute;
};
const TDate kDates[] = {{2000, 1, 1, 12, 0}, {2010, 7, 1, 0, 0}, {2020, 3, 20, 18, 0}, {2024, 6, 15, 23, 59}};

iau::TState Greenwich(const TDate& d, const iau::TState& s) {
  const matem::TCalendarTime date{static_cast<double>(d.year),   static_cast<double>(d.month),
                                  static_cast<double>(d.day),    static_cast<double>(d.hour),
                                  static_cast<double>(d.minute), 0.0};
  const matem::TStateVector j{{s.r[0], s.r[1], s.r[2]}, {s.v[0], s.v[1], s.v[2]}};
  const matem::TStateVector a = frames::J2000ToAbsolute(frames::PrecessionNutationOfDate(date), j);
  const matem::TStateVector g = frames::AbsoluteToGreenwich(frames::SiderealAngleOfDate(date), a);
  return {{g.r.x, g.r.y, g.r.z}, {g.v.x, g.v.y, g.v.z}};
}

double Distance(const iau::TVector3& a, const iau::TVector3& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

}  // namespace

int main() {
  iau::TEopValues typical;  // of the size the IERS publishes
  typical.dut1 = -0.3;
  typical.xp = 0.15 * iau::kRadPerArcsec;
  typical.yp = 0.35 * iau::kRadPerArcsec;
  typical.dX = 0.2 * iau::kRadPerMilliarcsec;
  typical.dY = -0.1 * iau::kRadPerMilliarcsec;
  iau::TIauFrames zero(iau::TEarthOrientation::Zero());
  iau::TIauFrames measured(iau::TEarthOrientation::Fixed(typical));

  std::printf("| orbit | date and time (UTC) | position, m (zero EOP) | velocity, m/s (zero EOP) | position, m "
              "(dUT1 = -0.3 s, pole 0.15\", 0.35\") | velocity, m/s (same) |\n");
  std::printf("|---|---|---|---|---|---|\n");
  for (const TOrbit& orbit : kOrbits)
    for (const TDate& d : kDates) {
      const iau::TUtc utc = iau::UtcFromCalendar(d.year, d.month, d.day, d.hour, d.minute, 0.0);
      const iau::TState g = Greenwich(d, orbit.j2000);
      const iau::TState a = zero.J2000ToItrs(utc, orbit.j2000), b = measured.J2000ToItrs(utc, orbit.j2000);
      std::printf("| %s | %04d-%02d-%02d %02d:%02d | %.1f | %.4f | %.1f | %.4f |\n", orbit.name, d.year, d.month, d.day,
                  d.hour, d.minute, Distance(g.r, a.r), Distance(g.v, a.v), Distance(g.r, b.r), Distance(g.v, b.v));
    }
  return 0;
}
