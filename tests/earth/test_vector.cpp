// The vector and matrix operations every conversion is built from.

#include "matem/Vector.h"
#include "fault/FloatFault.h"
#include "tests/earth/EarthTestSupport.h"
#include "tests/support/FaultOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace {

using matem::CrossProduct;
using matem::DivideVector;
using matem::InverseTimesVector;
using matem::MatrixTimesMatrix;
using matem::MatrixTimesVector;
using matem::RotationZ;
using matem::TMatrix;
using matem::TVector;
using matem::VectorNorm;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TMatrix Rows(double a11, double a12, double a13, double a21, double a22, double a23, double a31, double a32,
             double a33) {
  TMatrix m;
  m.a11 = a11, m.a12 = a12, m.a13 = a13;
  m.a21 = a21, m.a22 = a22, m.a23 = a23;
  m.a31 = a31, m.a32 = a32, m.a33 = a33;
  return m;
}

void ExpectVectorEq(TVector got, TVector want, const char* why) {
  EXPECT_EQ(got.x, want.x) << why;
  EXPECT_EQ(got.y, want.y) << why;
  EXPECT_EQ(got.z, want.z) << why;
}

void ExpectVectorNear(TVector got, TVector want, double tolerance, const char* why) {
  EXPECT_NEAR(got.x, want.x, tolerance) << why;
  EXPECT_NEAR(got.y, want.y, tolerance) << why;
  EXPECT_NEAR(got.z, want.z, tolerance) << why;
}

using test_support::FaultOf;

TEST(CrossProduct, HandWorkedCases) {
  // Small integers: every product and difference is exact.
  struct Case {
    TVector a, b, want;
    const char* why;
  } const cases[] = {
      {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, "x cross y is z"},
      {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, "y cross z is x"},
      {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, "z cross x is y"},
      {{1, 2, 3}, {4, 5, 6}, {-3, 6, -3}, "(2*6-3*5, 3*4-1*6, 1*5-2*4)"},
      {{2, 4, 6}, {1, 2, 3}, {0, 0, 0}, "parallel vectors"},
      {{1, 2, 3}, {0, 0, 0}, {0, 0, 0}, "with the zero vector"},
  };
  for (const auto& c : cases) {
    ExpectVectorEq(CrossProduct(c.a, c.b), c.want, c.why);
    const TVector back = CrossProduct(c.b, c.a);  // anticommutative, exactly
    ExpectVectorEq({-back.x, -back.y, -back.z}, c.want, c.why);
  }
}

TEST(VectorNorm, HandWorkedCases) {
  struct Case {
    TVector a;
    double want;
  } const cases[] = {
      {{0, 0, 0}, 0.0}, {{3, 4, 0}, 5.0},    {{0, -3, 4}, 5.0},
      {{2, 3, 6}, 7.0}, {{-1, -2, -2}, 3.0}, {{6.378e6, 0, 0}, 6.378e6},  // an Earth radius in metres: no scaling error
  };
  for (const auto& c : cases) EXPECT_EQ(VectorNorm(c.a), c.want);
}

TEST(DivideVector, DividesEachComponentRatherThanMultiplyingByTheReciprocal) {
  // Numerators and divisors for which x / s and x * (1 / s) round to
  // different doubles, so multiplying by the reciprocal would be seen.
  struct Case {
    double num, s;
  } const cases[] = {{5.0, 49.0}, {-6578137.0, 6.0}, {6578137.0, 7.0}};
  for (const auto& c : cases) {
    ASSERT_NE(c.num * (1.0 / c.s), c.num / c.s) << "the case must tell the two apart: " << c.num << "/" << c.s;
    const TVector q = DivideVector({c.num, -c.num, 2.0 * c.num}, c.s);
    EXPECT_EQ(q.x, c.num / c.s);
    EXPECT_EQ(q.y, -c.num / c.s);
    EXPECT_EQ(q.z, 2.0 * c.num / c.s);
  }
}

TEST(DivideVector, ZeroDivisorRaisesTheFaultOfTheFirstDivision) {
  // The divisions run x, y, z: the first that would fault decides the fault,
  // 0/0 an invalid operation and x/0 a division by zero.
  struct Case {
    TVector a;
    double s;
    fault::FaultKind want;
    const char* why;
  } const cases[] = {
      {{1, 2, 3}, 0.0, fault::FaultKind::DivisionByZero, "non-zero over zero"},
      {{-1, 0, 0}, 0.0, fault::FaultKind::DivisionByZero, "x decides before the zeros of y and z"},
      {{0, 2, 3}, 0.0, fault::FaultKind::InvalidOperation, "0/0 in x"},
      {{0, 0, 0}, -0.0, fault::FaultKind::InvalidOperation, "zero vector over negative zero"},
      {{kNaN, 0, 1}, 0.0, fault::FaultKind::InvalidOperation, "a NaN over zero is quietly NaN; y is 0/0"},
      {{1e308, 1, 1}, 1e-10, fault::FaultKind::Overflow, "a finite quotient beyond the double range"},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf([&] { DivideVector(c.a, c.s); }), c.want) << c.why;
}

TEST(MatrixTimesVector, RowsTimesColumn) {
  // Integer elements: exact. The rows are told apart by distinct values.
  const TMatrix m = Rows(1, 2, 3, 4, 5, 6, 7, 8, 10);
  ExpectVectorEq(MatrixTimesVector(m, {1, 0, 0}), {1, 4, 7}, "first column");
  ExpectVectorEq(MatrixTimesVector(m, {0, 0, 1}), {3, 6, 10}, "third column");
  ExpectVectorEq(MatrixTimesVector(m, {1, -1, 2}), {5, 11, 19}, "1-2+6, 4-5+12, 7-8+20");
}

TEST(MatrixTimesMatrix, FirstArgumentStandsOnTheLeft) {
  // Hand products of two shears that do not commute.
  const TMatrix a = Rows(1, 2, 0, 0, 1, 0, 0, 0, 1);
  const TMatrix b = Rows(1, 0, 0, 3, 1, 0, 0, 0, 1);
  const TMatrix ab = MatrixTimesMatrix(a, b);
  const TMatrix ba = MatrixTimesMatrix(b, a);
  EXPECT_EQ(earth_test::Elements(ab), earth_test::Elements(Rows(7, 2, 0, 3, 1, 0, 0, 0, 1)));
  EXPECT_EQ(earth_test::Elements(ba), earth_test::Elements(Rows(1, 2, 0, 3, 7, 0, 0, 0, 1)));
}

TEST(MatrixTimesMatrix, HeadOfTheProductIsZero) {
  TMatrix a = Rows(1, 0, 0, 0, 1, 0, 0, 0, 1);
  a.head1 = 1.0, a.head2 = 24110.5, a.head3 = 3.0;
  const TMatrix c = MatrixTimesMatrix(a, a);
  EXPECT_EQ(c.head1, 0.0);
  EXPECT_EQ(c.head2, 0.0);
  EXPECT_EQ(c.head3, 0.0);
}

TEST(InverseTimesVector, UndoesAGeneralMatrixNotJustARotation) {
  // Non-orthogonal matrices: the transpose would not undo them, the
  // cofactor inverse does, to rounding (elements of order 10, relative 1e-14).
  const TMatrix cases[] = {
      Rows(2, 1, 0, 1, 3, 1, 0, 1, 4),
      Rows(1, 2, 3, 0, 1, 4, 5, 6, 0),
      Rows(0.5, -7, 2, 3, 0.25, -1, 1, 1, 8),
  };
  const TVector v{1.5, -2.25, 3.0};
  for (const auto& m : cases) {
    ExpectVectorNear(InverseTimesVector(m, MatrixTimesVector(m, v)), v, 1e-14, "m^-1 (m v) = v");
    ExpectVectorNear(MatrixTimesVector(m, InverseTimesVector(m, v)), v, 1e-14, "m (m^-1 v) = v");
  }
  // Determinant 1 * (1*0 - 4*6) - 0 + 5 * (2*4 - 3*1) = 1 with integer
  // cofactors: the inverse is exact.
  ExpectVectorEq(InverseTimesVector(Rows(1, 2, 3, 0, 1, 4, 5, 6, 0), {1, 0, 0}), {-24, 20, -5},
                 "first column of the exact inverse");
}

TEST(InverseTimesVector, OfARotationEqualsTheTransposeToRounding) {
  // Rotations built from random angles (seeded); elements of size 1, vectors
  // of size 1e7 m: agreement to a few ulps of 1e7.
  std::mt19937_64 generator(7);
  std::uniform_real_distribution<double> angle(-60.0, 60.0), coordinate(-1e7, 1e7);
  for (int k = 0; k < 200; ++k) {
    const TMatrix z = RotationZ(angle(generator));
    const double tilt = angle(generator);
    const double c = std::cos(tilt), s = std::sin(tilt);
    const TMatrix x = Rows(1, 0, 0, 0, c, s, 0, -s, c);
    const TMatrix m = MatrixTimesMatrix(x, z);
    const TVector v{coordinate(generator), coordinate(generator), coordinate(generator)};
    const TVector transposed{m.a11 * v.x + m.a21 * v.y + m.a31 * v.z, m.a12 * v.x + m.a22 * v.y + m.a32 * v.z,
                             m.a13 * v.x + m.a23 * v.y + m.a33 * v.z};
    ExpectVectorNear(InverseTimesVector(m, v), transposed, 1e-8, "rotation: inverse is the transpose");
    ExpectVectorNear(InverseTimesVector(m, MatrixTimesVector(m, v)), v, 1e-8, "round trip");
  }
}

TEST(InverseTimesVector, SingularMatrixRaisesTheFaultOfTheFirstElement) {
  // The first element of the inverse is the cofactor a22 a33 - a23 a32 over
  // the determinant: 0/0 when that cofactor is zero too.
  struct Case {
    TMatrix m;
    fault::FaultKind want;
    const char* why;
  } const cases[] = {
      {Rows(0, 0, 0, 0, 0, 0, 0, 0, 0), fault::FaultKind::InvalidOperation, "all zero: 0/0"},
      {Rows(0, 1, 2, 0, 1, 0, 0, 0, 1), fault::FaultKind::DivisionByZero, "zero first column, cofactor 1"},
      {Rows(1, 2, 3, 2, 4, 6, 1, 0, 1), fault::FaultKind::DivisionByZero, "two proportional rows, cofactor 4"},
      {Rows(1, 1, 1, 1, 1, 1, 1, 1, 1), fault::FaultKind::InvalidOperation, "all ones: cofactor 0 as well"},
  };
  for (const auto& c : cases) EXPECT_EQ(FaultOf([&] { InverseTimesVector(c.m, {1, 2, 3}); }), c.want) << c.why;
}

TEST(VectorOperations, OverflowOfFiniteOperandsRaisesTheOverflowFault) {
  const TMatrix ones = Rows(1, 1, 0, 0, 1, 0, 0, 0, 1);
  const TVector huge{1.5e308, 1.5e308, 0};
  EXPECT_EQ(FaultOf([&] { MatrixTimesVector(ones, huge); }), fault::FaultKind::Overflow);
  EXPECT_EQ(FaultOf([&] { CrossProduct(huge, {0, -1.5e308, 1e10}); }), fault::FaultKind::Overflow);
  EXPECT_EQ(FaultOf([&] { VectorNorm(huge); }), fault::FaultKind::Overflow);
  EXPECT_EQ(FaultOf(
                [&] { MatrixTimesMatrix(Rows(1e200, 0, 0, 0, 1, 0, 0, 0, 1), Rows(1e200, 0, 0, 0, 1, 0, 0, 0, 1)); }),
            fault::FaultKind::Overflow);
  // A determinant of 1e-310 (subnormal) makes the inverse's elements overflow.
  EXPECT_EQ(FaultOf([&] {
              InverseTimesVector(Rows(1e-310, 0, 0, 0, 1, 0, 0, 0, 1), {1, 1, 1});
            }),
            fault::FaultKind::Overflow);
}

TEST(VectorOperations, NaNAmongTheOperandsIsCarriedOnQuietly) {
  // The NaN of a reported domain error travels on to the field, where the
  // window decides; the operations themselves raise nothing for it.
  const TVector v{kNaN, 1, 2};
  const TMatrix m = RotationZ(0.5);
  EXPECT_TRUE(std::isnan(MatrixTimesVector(m, v).x));
  EXPECT_TRUE(std::isnan(InverseTimesVector(m, v).y));
  EXPECT_TRUE(std::isnan(CrossProduct(v, {1, 1, 1}).y));
  EXPECT_TRUE(std::isnan(VectorNorm(v)));
  EXPECT_TRUE(std::isnan(DivideVector(v, 2.0).x));
}

TEST(RotationZ, TurnsTheAxesByTheAngle) {
  // Identities: R(t)(1,0,0) = (cos t, -sin t, 0), R(t)(0,1,0) = (sin t, cos t, 0),
  // z untouched; cos and sin of the angle as given, even tens of radians
  // away from zero, so they match std::cos/std::sin of the unreduced angle
  // bit for bit (a reduction by 2 pi would change the last bits).
  const double angles[] = {0.0, 0.3, -1.2, 3.141592653589793, 61.7, -45.9, 1234.5};
  for (const double t : angles) {
    const TMatrix r = RotationZ(t);
    ExpectVectorEq(MatrixTimesVector(r, {1, 0, 0}), {std::cos(t), -std::sin(t), 0}, "image of x");
    ExpectVectorEq(MatrixTimesVector(r, {0, 1, 0}), {std::sin(t), std::cos(t), 0}, "image of y");
    ExpectVectorEq(MatrixTimesVector(r, {0, 0, 1}), {0, 0, 1}, "z is the axis");
    EXPECT_EQ(r.head1, 0.0);
    EXPECT_EQ(r.head2, 0.0);
    EXPECT_EQ(r.head3, 0.0);
    EXPECT_LT(earth_test::OrthogonalityError(r), 2 * earth_test::kUlpOfOne) << t;
  }
  EXPECT_EQ(earth_test::Elements(RotationZ(0.0)), earth_test::Elements(Rows(1, 0, 0, 0, 1, 0, 0, 0, 1)));
  // A quarter turn of the axes: the old x axis lies along the new -y.
  ExpectVectorNear(MatrixTimesVector(RotationZ(3.141592653589793 / 2), {1, 0, 0}), {0, -1, 0}, 1e-16,
                   "cos(pi/2) is 6e-17 in doubles");
}

}  // namespace
