// Each conversion and its inverse over a seeded random sample of dates,
// times of day, orbits and times since freezing.

#include "FrameCases.h"
#include "frames/Frames.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace frame_cases;

struct TSample {
  TCalendarTime date;
  TStateVector state;
  double sinceFreezing;
};

// Years 1900 to 2100, any time of day; positions from just above the Earth to
// beyond GEO in any direction, velocities up to escape speed.
TSample Draw(std::mt19937_64& random) {
  std::uniform_int_distribution<int> year(1900, 2100), month(1, 12), day(1, 28);
  std::uniform_real_distribution<double> second(0.0, 86400.0), radius(6.5e6, 4.5e7), speed(0.0, 11.0e3),
      since(-1e6, 1e6);
  std::normal_distribution<double> component(0.0, 1.0);
  const auto direction = [&] {
    TVector d{component(random), component(random), component(random)};
    const double n = Norm(d);
    return TVector{d.x / n, d.y / n, d.z / n};
  };
  TSample s;
  s.date = {static_cast<double>(year(random)),
            static_cast<double>(month(random)),
            static_cast<double>(day(random)),
            0.0,
            0.0,
            second(random)};
  const double r = radius(random), v = speed(random);
  const TVector dr = direction(), dv = direction();
  s.state = {{r * dr.x, r * dr.y, r * dr.z}, {v * dv.x, v * dv.y, v * dv.z}};
  s.sinceFreezing = since(random);
  return s;
}

TEST(RandomRoundTrips, EveryConversionIsUndoneByItsInverse) {
  std::mt19937_64 random(20240229);
  for (int i = 0; i < 2000; ++i) {
    const TSample s = Draw(random);
    SCOPED_TRACE(i);
    const TStateVector& a = s.state;
    const matem::TMatrix pn = frames::PrecessionNutationOfDate(s.date);
    const matem::TSiderealAngle angle = frames::SiderealAngleOfDate(s.date);
    // Tolerances: as in the tables, the rounding of the rotations (and of
    // w x r for the velocity), twice for the frozen frame's two rotations.
    const double rTol = 2 * kRotationRounding * Norm(a.r);
    const double vTol = 2 * kRotationRounding * (Norm(a.v) + RotationSpeed(a.r));

    const TStateVector j = frames::J2000ToAbsolute(pn, frames::AbsoluteToJ2000(pn, a));
    EXPECT_LE(Distance(j.r, a.r), rTol);
    EXPECT_LE(Distance(j.v, a.v), vTol);
    const TStateVector g = frames::GreenwichToAbsolute(angle, frames::AbsoluteToGreenwich(angle, a));
    EXPECT_LE(Distance(g.r, a.r), rTol);
    EXPECT_LE(Distance(g.v, a.v), vTol);
    const TStateVector f =
        frames::FrozenToAbsolute(angle, s.sinceFreezing, frames::AbsoluteToFrozen(angle, s.sinceFreezing, a));
    EXPECT_LE(Distance(f.r, a.r), rTol);
    EXPECT_LE(Distance(f.v, a.v), vTol);
  }
}

}  // namespace
