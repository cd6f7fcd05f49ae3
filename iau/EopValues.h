#pragma once
// Earth orientation parameters of one instant, in SI units.

namespace iau {

struct TEopValues {
  double dut1 = 0.0;  // UT1 - UTC, s
  double xp = 0.0;    // pole coordinates, rad
  double yp = 0.0;
  double dX = 0.0;  // celestial pole offsets against IAU 2006/2000A, rad
  double dY = 0.0;
  // d(UT1 - UTC)/dt, s/s: -LOD/86400, the change of the Earth's rotation
  // rate that the velocities carry.
  double dut1Rate = 0.0;
};

// Arcseconds and milliarcseconds, as the IERS files give the angles.
constexpr double kRadPerArcsec = 4.848136811095359935899141e-6;
constexpr double kRadPerMilliarcsec = kRadPerArcsec / 1000.0;

}  // namespace iau
