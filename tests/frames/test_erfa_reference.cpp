// The frame conversions against ERFA, the open derivative of the IAU's SOFA
// library, as an independent reference: the precession-nutation matrix of
// eraPnm80 for the J2000 frame, the 1982 mean sidereal time of eraGmst82 for
// the Greenwich frame, and eraC2s for latitude and longitude.

#include "CaseTable.h"
#include "frames/Greenwich.h"
#include "frames/J2000.h"
#include "frames/OfDate.h"
#include "frames/Spherical.h"
#include "matem/Sidereal.h"

#include <erfa.h>
#include <gtest/gtest.h>

namespace {

using namespace frame_cases;

TVector Apply(double m[3][3], TVector a) {
  double p[3] = {a.x, a.y, a.z}, out[3];
  eraRxp(m, p, out);
  return {out[0], out[1], out[2]};
}

// The angle by which `a` must be turned about Z to reach `b`, in (-pi, pi].
double AngleAboutZ(TVector a, TVector b) { return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y); }

class AgainstErfa : public testing::TestWithParam<TCase> {};

TEST_P(AgainstErfa, J2000MatchesPrecessionNutationOfIau1976And1980) {
  // ERFA's eraPnm80 is the same model (IAU 1976 precession, IAU 1980
  // nutation) taken at the same instant, 0h of the date used as the model's
  // time argument.
  const TCase& c = GetParam();
  const double jd0 = matem::JulianDate0(c.date.date);
  double rnpb[3][3];
  eraPnm80(jd0, 0.0, rnpb);
  const TStateVector& j = c.state.state;
  const TStateVector ours = frames::J2000ToAbsolute(frames::PrecessionNutationOfDate(c.date.date), j);
  // Tolerance: the program's degree constant has fifteen digits (1.7e-14
  // relative), ERFA reduces the fundamental arguments to one turn and we do
  // not (at 2150 they reach 1e4 rad, with 2e-12 rad of rounding on a 17
  // arcsec term); 1e-13 of the length covers both.
  constexpr double kTol = 1e-13;
  EXPECT_LE(Distance(ours.r, Apply(rnpb, j.r)), kTol * Norm(j.r));
  EXPECT_LE(Distance(ours.v, Apply(rnpb, j.v)), kTol * Norm(j.v));
}

// The 1982 mean sidereal time advances against UT1 at
// 1 + (B + 2 C T + 3 D T^2) / (86400 * 36525) sidereal per solar second; the
// program uses the constant 1.002738034931157 instead.
double RatioOf1982Polynomial(double T) {
  constexpr double B = 8640184.812866, C = 0.093104, D = -6.2e-6;
  return 1.0 + (B + 2.0 * C * T + 3.0 * D * T * T) / (86400.0 * 36525.0);
}

TEST_P(AgainstErfa, GreenwichRotationIsTheMeanSiderealTimeOf1982) {
  const TCase& c = GetParam();
  const double jd0 = matem::JulianDate0(c.date.date);
  const double tod = SecondsOfDay(c.date.date);
  const double gmst = eraGmst82(jd0, tod / 86400.0);
  const matem::TSiderealAngle angle = matem::SiderealAngle(c.date.date);

  // The two angles agree at 0h; from there ours runs ahead by the difference
  // of the ratios times the time of day.
  const double T = matem::CenturiesSinceJ2000(jd0);
  const double explained =
      (matem::kSiderealPerSolar - RatioOf1982Polynomial(T)) * tod / matem::kSecondsPerDay * 2.0 * matem::kPi;
  const double lead = std::remainder(angle.S - gmst, 2.0 * matem::kPi);
  // Tolerance: S is up to 1e3 rad at 2150 (1.1e-13 rad in the last place)
  // and ERFA's time split and reduction add a few 1e-15; 1e-12 rad.
  EXPECT_NEAR(lead, explained, 1e-12) << "explained lead " << explained;

  // The Greenwich state vector against ERFA's rotation of the same absolute
  // vector, with the Earth's rotation w x r taken off in absolute axes.
  const TStateVector& s = c.state.state;
  double rz[3][3];
  eraIr(rz);
  eraRz(gmst, rz);
  double w[3] = {0.0, 0.0, matem::kEarthRotationRate}, p[3] = {s.r.x, s.r.y, s.r.z}, wxr[3];
  eraPxp(w, p, wxr);
  const TVector relative{s.v.x - wxr[0], s.v.y - wxr[1], s.v.z - wxr[2]};
  const TVector rErfa = Apply(rz, s.r), vErfa = Apply(rz, relative);
  const TStateVector ours = frames::AbsoluteToGreenwich(angle, s);

  // The vectors differ by the turn `explained` about Z (up to 7.9e-7 rad
  // at the end of a day: 33 m at GEO) and by rounding.
  const double bound = std::fabs(explained) + 1e-12 + kRotationRounding;
  EXPECT_LE(Distance(ours.r, rErfa), bound * Norm(s.r));
  EXPECT_LE(Distance(ours.v, vErfa), bound * Norm(relative));
  // ... and that turn is all they differ by.
  EXPECT_NEAR(AngleAboutZ(rErfa, ours.r), -explained, 1e-12);
  EXPECT_EQ(ours.r.z, rErfa.z);
}

TEST_P(AgainstErfa, LatitudeAndLongitudeMatchC2s) {
  const TCase& c = GetParam();
  const TVector rG = frames::AbsoluteToGreenwich(matem::SiderealAngle(c.date.date), c.state.state).r;
  double p[3] = {rG.x, rG.y, rG.z}, theta = 0.0, phi = 0.0;
  eraC2s(p, &theta, &phi);
  const frames::TSphericalPosition ours = frames::SphericalPosition(rG);
  // Tolerance: eraC2s uses atan2, we use the arc sine and arc cosine, which
  // lose up to sqrt(2 * 2^-52) = 2.1e-8 rad near +-1.
  constexpr double kAngleTol = 3e-8;
  EXPECT_NEAR(ours.latitude, phi, kAngleTol);
  EXPECT_NEAR(std::remainder(ours.longitude - theta, 2.0 * matem::kPi), 0.0, kAngleTol);
  EXPECT_GT(ours.longitude, -matem::kPi);
  EXPECT_LE(ours.longitude, matem::kPi);
}

INSTANTIATE_TEST_SUITE_P(DatesAndOrbits, AgainstErfa, testing::ValuesIn(AllCases()), CaseName);

}  // namespace
