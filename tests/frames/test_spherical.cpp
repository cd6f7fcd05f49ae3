// Latitude, longitude and height of a Greenwich position over a sphere.

#include "FrameCases.h"
#include "frames/Spherical.h"
#include "fault/FloatFault.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace frame_cases;
using frames::HeightOverSphere;
using frames::SphericalPosition;
using frames::TSphericalPosition;

// Full-precision degrees, so the cases do not inherit the program's shorter
// degree constant.
constexpr double kDeg = matem::kPi / 180.0;

// Tolerance of a latitude or longitude, rad: the arc sine and arc cosine lose
// half the digits where their argument nears +-1, sqrt(2 * 2^-52) = 2.1e-8
// rad (1.2e-6 degree, far below the field's 1e-4 degree).
constexpr double kAngleTol = 3e-8;

struct TPoint {
  const char* name;
  double latitudeDeg;
  double longitudeDeg;  // east positive, (-180, 180]
  double rhoKm;
};

// Every quadrant of longitude in both hemispheres, near the meridian and the
// antimeridian on both sides, over LEO and GEO distances.
constexpr std::array<TPoint, 16> kPoints{{
    {"NE quadrant", 51.5, 37.6, 6778.137},
    {"NW quadrant", 40.7, -74.0, 6778.137},
    {"SW quadrant", -34.6, -58.4, 7178.0},
    {"SE quadrant", -33.9, 151.2, 7178.0},
    {"N, east of 90", 10.0, 135.0, 42164.0},
    {"S, west of -90", -5.0, -135.0, 42164.0},
    {"just east of Greenwich", 0.3, 0.01, 6878.0},
    {"just west of Greenwich", -0.3, -0.01, 6878.0},
    {"just east of the antimeridian", 62.0, 179.99, 26560.0},
    {"just west of the antimeridian", -62.0, -179.99, 26560.0},
    {"equator east", 0.0, 90.0, 42164.0},
    {"equator west", 0.0, -90.0, 42164.0},
    {"near the north pole", 89.9, -120.0, 7000.0},
    {"near the south pole", -89.9, 60.0, 7000.0},
    {"half a degree east", 45.0, 0.5, 12000.0},
    {"half a degree west", 45.0, -0.5, 12000.0},
}};

TVector FromSpherical(const TPoint& p) {
  const double phi = p.latitudeDeg * kDeg, lambda = p.longitudeDeg * kDeg, rho = p.rhoKm * 1000.0;
  return {rho * std::cos(phi) * std::cos(lambda), rho * std::cos(phi) * std::sin(lambda), rho * std::sin(phi)};
}

TEST(SphericalPosition, RecoversLatitudeLongitudeAndDistance) {
  for (const TPoint& p : kPoints) {
    SCOPED_TRACE(p.name);
    const TSphericalPosition s = SphericalPosition(FromSpherical(p));
    EXPECT_NEAR(s.latitude, p.latitudeDeg * kDeg, kAngleTol);
    EXPECT_NEAR(s.longitude, p.longitudeDeg * kDeg, kAngleTol);
    // Tolerance: rounding of the components and of the root.
    EXPECT_NEAR(s.rho, p.rhoKm * 1000.0, 1e-15 * 4 * p.rhoKm * 1000.0);
  }
}

TEST(SphericalPosition, PointsOnTheAxes) {
  struct TAxisCase {
    const char* name;
    TVector r;
    double latitudeDeg, longitudeDeg;
  };
  const double d = 6778137.0;
  // Hand derivation: the arc sine and arc cosine of 0 and +-1.
  const std::array<TAxisCase, 4> cases{{
      {"+X, Greenwich", {d, 0, 0}, 0, 0},
      {"-X, antimeridian", {-d, 0, 0}, 0, 180},
      {"+Y, 90 east", {0, d, 0}, 0, 90},
      {"-Y, 90 west", {0, -d, 0}, 0, -90},
  }};
  for (const TAxisCase& c : cases) {
    SCOPED_TRACE(c.name);
    const TSphericalPosition s = SphericalPosition(c.r);
    EXPECT_EQ(s.latitude, 0.0);
    // Tolerance: the degree conversion of the exact arc cosine.
    EXPECT_NEAR(s.longitude, c.longitudeDeg * kDeg, 1e-15);
    EXPECT_EQ(s.rho, d);
  }
  for (double z : {d, -d}) {
    SCOPED_TRACE(z);
    const TSphericalPosition s = SphericalPosition({0, 0, z});
    EXPECT_EQ(s.latitude, std::copysign(matem::kPi / 2, z));
    // The longitude has no meaning on the axis, but it must be a number in range.
    EXPECT_TRUE(std::isfinite(s.longitude));
    EXPECT_GT(s.longitude, -matem::kPi);
    EXPECT_LE(s.longitude, matem::kPi);
  }
}

TEST(SphericalPosition, OnTheMeridianTheArcCosineArgumentIsClamped) {
  // For these points yG = 0 and xG / (rho cos(latitude)) rounds to 1 + 2^-52
  // in magnitude: the bare arc cosine would return NaN.
  struct TMeridianCase {
    TVector r;
    double longitude;
  };
  const std::array<TMeridianCase, 2> cases{{{{6000e3, 0, 3000e3}, 0.0}, {{-6000e3, 0, 3000e3}, matem::kPi}}};
  for (const TMeridianCase& c : cases) {
    SCOPED_TRACE(c.r.x);
    const double rho = std::sqrt(c.r.x * c.r.x + c.r.z * c.r.z);
    const double argument = c.r.x / (rho * std::cos(std::asin(c.r.z / rho)));
    ASSERT_GT(std::fabs(argument), 1.0) << "the case does not show the rounding it is meant to";
    const TSphericalPosition s = SphericalPosition(c.r);
    EXPECT_EQ(s.longitude, c.longitude);
    EXPECT_NEAR(s.latitude, std::atan2(3000.0, 6000.0), kAngleTol);
  }
}

TEST(SphericalPosition, WestLongitudesAreNegativeAndMirrorTheEast) {
  for (const TPoint& p : kPoints) {
    SCOPED_TRACE(p.name);
    TVector r = FromSpherical(p);
    const TSphericalPosition s = SphericalPosition(r);
    r.y = -r.y;
    const TSphericalPosition mirror = SphericalPosition(r);
    EXPECT_EQ(mirror.longitude, -s.longitude);
    EXPECT_EQ(mirror.latitude, s.latitude);
    EXPECT_EQ(s.longitude < 0.0, p.longitudeDeg < 0.0);
  }
}

TEST(SphericalPosition, ZeroLengthRaisesInvalidOperation) {
  // zG / rho is 0 / 0: the latitude has no value.
  for (const TVector& r : {TVector{0, 0, 0}, TVector{-0.0, 0.0, -0.0}}) {
    try {
      SphericalPosition(r);
      ADD_FAILURE() << "no fault for a zero position";
    } catch (const fault::EFloatFault& fault) {
      EXPECT_EQ(fault.Kind(), fault::FaultKind::InvalidOperation);
      EXPECT_EQ(fault.Place(), fault::EFaultPlace::LatitudeUndefined) << fault.what();
    }
  }
}

TEST(HeightOverSphere, IsDistanceInKilometresLessTheRadius) {
  struct THeightCase {
    double rho;       // m
    double radiusKm;  // km
    double heightKm;  // km, hand derivation
  };
  const std::array<THeightCase, 4> cases{{
      {6778137.0, 6378.137, 400.0},
      {42164000.0, 6371.0, 35793.0},
      {6000000.0, 6371.0, -371.0},
      {6778137.0, 0.0, 6778.137},
  }};
  for (const THeightCase& c : cases) {
    // Tolerance: one rounding of the product and of the difference.
    EXPECT_NEAR(HeightOverSphere(c.rho, c.radiusKm), c.heightKm, 1e-15 * c.rho * 1e-3 * 4);
  }
  // A change of radius moves the height by as much, the other way.
  EXPECT_NEAR(HeightOverSphere(7e6, 6371.0) - HeightOverSphere(7e6, 6381.5), 10.5, 1e-11);
}

}  // namespace
