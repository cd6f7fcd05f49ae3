// Measures, with ERFA, the size of each effect the program's frame model
// leaves out, at a low orbit and at the geostationary radius, and prints a
// Markdown table of them (the README's section on how far the model is from
// the IAU 2006/2000A conventions quotes its figures).
//
// Every angle is the largest found over the dates 2000-01-01 to 2030-12-31,
// one date a day, unless the line says otherwise. A turn of the axes by an
// angle a moves a position at distance r by up to a r and a velocity v by up
// to a v.
//
// Run: build/bench/frames/frame_model_effects

#include "frames/Frames.h"
#include "matem/Constants.h"
#include "matem/JulianDate.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// Orbit sizes: 400 km above the equatorial radius, and the geostationary
// radius; circular speeds about them.
constexpr double kLeoRadius = 6778137.0;   // m
constexpr double kGeoRadius = 42164000.0;  // m
constexpr double kLeoSpeed = 7668.6;       // m/s, sqrt(mu / r)
constexpr double kGeoSpeed = 3074.7;       // m/s

constexpr double kArcsecPerRad = 180.0 * 3600.0 / matem::kPi;

// TT - UTC since 2017: 32.184 s + 37 leap seconds.
constexpr double kTtMinusUtc = 69.184;

struct TMatrix33 {
  double m[3][3];
};

TMatrix33 FromProgram(const matem::TMatrix& a) {
  return {{{a.a11, a.a12, a.a13}, {a.a21, a.a22, a.a23}, {a.a31, a.a32, a.a33}}};
}

// The angle of the rotation that takes `a` to `b`, rad.
double AngleBetween(TMatrix33 a, TMatrix33 b) {
  double at[3][3], r[3][3], w[3];
  eraTr(a.m, at);
  eraRxr(b.m, at, r);
  eraRm2v(r, w);
  return std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
}

// The rotation of the axes about Z, as the program builds it.
TMatrix33 AboutZ(double angle) {
  TMatrix33 r;
  eraIr(r.m);
  eraRz(angle, r.m);
  return r;
}

matem::TCalendarTime DateOf(double jd0, double secondsOfDay) {
  int y = 0, m = 0, d = 0;
  double fraction = 0.0;
  eraJd2cal(jd0, 0.0, &y, &m, &d, &fraction);
  return {static_cast<double>(y), static_cast<double>(m), static_cast<double>(d), 0.0, 0.0, secondsOfDay};
}

// The largest of `angle(jd0)` over the dates, 0h UT each.
double LargestOverDates(const std::function<double(double)>& angle) {
  double jd2000 = 0.0, jd2031 = 0.0, unused = 0.0;
  eraCal2jd(2000, 1, 1, &unused, &jd2000);
  eraCal2jd(2031, 1, 1, &unused, &jd2031);
  double largest = 0.0;
  for (double mjd = jd2000; mjd < jd2031; mjd += 1.0) largest = std::max(largest, std::fabs(angle(ERFA_DJM0 + mjd)));
  return largest;
}

void Row(const char* effect, double angle) {
  std::printf("| %s | %.4g | %.3g | %.3g | %.3g | %.3g |\n", effect, angle * kArcsecPerRad, angle * kLeoRadius,
              angle * kGeoRadius, angle * kLeoSpeed, angle * kGeoSpeed);
}

void PrintRotations() {
  std::printf("| effect | angle, arcsec | LEO position, m | GEO position, m | LEO velocity, m/s | "
              "GEO velocity, m/s |\n");
  std::printf("|---|---|---|---|---|---|\n");

  // The sidereal angle is the mean one: the true one adds the equation of
  // the equinoxes (IAU 1994 form, the one that goes with IAU 1980 nutation).
  Row("equation of the equinoxes (mean instead of apparent sidereal angle)",
      LargestOverDates([](double jd0) { return eraEqeq94(jd0, 0.0); }));

  // PN of 0h UT of the date against PN of the instant, at the end of the day.
  Row("precession-nutation matrix of 0h UT instead of the instant (end of day)", LargestOverDates([](double jd0) {
        TMatrix33 at0h, atInstant;
        eraPnm80(jd0, 0.0, at0h.m);
        eraPnm80(jd0, 86399.0 / 86400.0, atInstant.m);
        return AngleBetween(at0h, atInstant);
      }));

  // The program's S against the 1982 mean sidereal time at 23:59:59: the
  // constant ratio 1.002738034931157 against the polynomial's own rate.
  Row("constant ratio of sidereal to solar time (at 23:59:59)", LargestOverDates([](double jd0) {
        const matem::TCalendarTime date = DateOf(jd0, 86399.0);
        const double S = frames::SiderealAngleOfDate(date).S;
        return std::remainder(S - eraGmst82(jd0, 86399.0 / 86400.0), 2.0 * matem::kPi);
      }));

  // The time is taken as typed: UT1 - UTC reaches 0.9 s.
  Row("UT1 - UTC of 0.9 s (time taken as typed)",
      LargestOverDates([](double jd0) { return eraGmst82(jd0, 0.5 + 0.9 / 86400.0) - eraGmst82(jd0, 0.5); }));

  // PN taken at UT instead of TT.
  Row("precession-nutation at UT instead of TT (69.184 s)", LargestOverDates([](double jd0) {
        TMatrix33 ut, tt;
        eraPnm80(jd0, 0.0, ut.m);
        eraPnm80(jd0, kTtMinusUtc / 86400.0, tt.m);
        return AngleBetween(ut, tt);
      }));

  // Polar motion: the pole coordinates are a few tenths of an arcsecond;
  // the angle for 0.3 and 0.5 arcsec.
  {
    TMatrix33 pom, none;
    eraPom00(0.3 * ERFA_DAS2R, 0.5 * ERFA_DAS2R, eraSp00(2451545.0, 0.0), pom.m);
    eraIr(none.m);
    Row("polar motion, pole at x = 0.3, y = 0.5 arcsec", AngleBetween(none, pom));
  }

  // IAU 1976/1980 against IAU 2006/2000A for J2000 to the true equator and
  // equinox of date; the 2006/2000A matrix starts from the GCRS and carries
  // the frame bias.
  Row("IAU 1976/1980 against IAU 2006/2000A, J2000 (GCRS) to true of date", LargestOverDates([](double jd0) {
        TMatrix33 old, current;
        eraPnm80(jd0, 0.0, old.m);
        eraPnm06a(jd0, 0.0, current.m);
        return AngleBetween(old, current);
      }));
  {
    TMatrix33 bias, precession, both, none;
    eraBp00(2451545.0, 0.0, bias.m, precession.m, both.m);
    eraIr(none.m);
    Row("  of which the frame bias, J2000 against the GCRS", AngleBetween(none, bias));
  }

  // The whole chain J2000 -> Greenwich as the program forms it (PN of 0h UT,
  // mean sidereal angle with the constant ratio, time as UT) against the
  // GCRS -> TIRS of IAU 2006/2000A (Earth rotation angle, TT = UTC + 69.184 s,
  // UT1 = UTC), both without polar motion, at 00:00, 12:00 and 23:59:59.
  Row("whole chain J2000 -> Greenwich against IAU 2006/2000A (no polar motion)", LargestOverDates([](double jd0) {
        double largest = 0.0;
        for (double tod : {0.0, 43200.0, 86399.0}) {
          const matem::TCalendarTime date = DateOf(jd0, tod);
          TMatrix33 pn = FromProgram(frames::PrecessionNutationOfDate(date));
          TMatrix33 ours;
          TMatrix33 earth = AboutZ(frames::SiderealAngleOfDate(date).S);
          eraRxr(earth.m, pn.m, ours.m);
          TMatrix33 current;
          eraC2t06a(jd0, (tod + kTtMinusUtc) / 86400.0, jd0, tod / 86400.0, 0.0, 0.0, current.m);
          largest = std::max(largest, AngleBetween(ours, current));
        }
        return largest;
      }));
}

// Two rates of the model: S turns at k 2 pi / 86400 rad/s while the velocity
// terms use w = 7.29212e-5 rad/s; the 1982 polynomial's rate for comparison.
void PrintRates() {
  const double sRate = matem::kSiderealPerSolar / matem::kSecondsPerDay * 2.0 * matem::kPi;
  // Over one hour of 1 January 2000; the difference reduced to one turn.
  const double rate82 =
      std::remainder(eraGmst82(2451544.5, 3600.0 / 86400.0) - eraGmst82(2451544.5, 0.0), 2.0 * matem::kPi) / 3600.0;
  std::printf("\n| rate | rad/s | against w at LEO, mm/s | against w at GEO, mm/s |\n|---|---|---|---|\n");
  std::printf("| w of the velocity terms | %.10e | | |\n", matem::kEarthRotationRate);
  std::printf("| rate of S, k 2 pi / 86400 | %.10e | %.3g | %.3g |\n", sRate,
              (matem::kEarthRotationRate - sRate) * kLeoRadius * 1e3,
              (matem::kEarthRotationRate - sRate) * kGeoRadius * 1e3);
  std::printf("| rate of eraGmst82 in 2000 | %.10e | %.3g | %.3g |\n", rate82,
              (matem::kEarthRotationRate - rate82) * kLeoRadius * 1e3,
              (matem::kEarthRotationRate - rate82) * kGeoRadius * 1e3);
}

// Geocentric latitude and height over a sphere against geodetic latitude and
// height over the WGS84 ellipsoid.
void PrintSphere() {
  std::printf("\n| point | geodetic - geocentric latitude, deg | along the ground, km | "
              "height over sphere Rz = 6371 km minus WGS84 height, km | same for Rz = 6378.137 km, km |\n");
  std::printf("|---|---|---|---|---|\n");
  struct TPoint {
    const char* name;
    double radius;       // m
    double latitudeDeg;  // geocentric
  };
  const TPoint points[] = {
      {"LEO, over the equator", kLeoRadius, 0.0}, {"LEO, latitude 45", kLeoRadius, 45.0},
      {"LEO, over the pole", kLeoRadius, 90.0},   {"GEO, over the equator", kGeoRadius, 0.0},
      {"GEO, latitude 5", kGeoRadius, 5.0},
  };
  for (const TPoint& p : points) {
    const double phi = p.latitudeDeg * matem::kPi / 180.0;
    double xyz[3] = {p.radius * std::cos(phi), 0.0, p.radius * std::sin(phi)};
    double elong = 0.0, geodetic = 0.0, height = 0.0;
    eraGc2gd(ERFA_WGS84, xyz, &elong, &geodetic, &height);
    const frames::TSphericalPosition s = frames::SphericalPosition({xyz[0], xyz[1], xyz[2]});
    const double dLat = (geodetic - s.latitude) * 180.0 / matem::kPi;
    std::printf("| %s | %.4f | %.1f | %.2f | %.2f |\n", p.name, dLat, (geodetic - s.latitude) * 6371.0,
                frames::HeightOverSphere(s.rho, 6371.0) - height * 1e-3,
                frames::HeightOverSphere(s.rho, 6378.137) - height * 1e-3);
  }
}

}  // namespace

int main() {
  PrintRotations();
  PrintRates();
  PrintSphere();
  return 0;
}
