// The inverse of a date's precession-nutation matrix formed once and applied
// to many vectors gives the digits of forming it for each vector.

#include "frames/Frames.h"
#include "fault/FloatFault.h"
#include "matem/Vector.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>

namespace {

using matem::TStateVector;
using matem::TVector;

// Comparing bit patterns is stricter than EXPECT_EQ on doubles, which takes 0.0 and -0.0 as equal;
// here the sign of a zero must match too.
void ExpectSameBits(const TVector& a, const TVector& b) {
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.x), std::bit_cast<std::uint64_t>(b.x));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.y), std::bit_cast<std::uint64_t>(b.y));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(a.z), std::bit_cast<std::uint64_t>(b.z));
}

TEST(J2000ByInverse, GivesTheDigitsOfTheInverseFormedPerVector) {
  std::mt19937_64 random(20260301);
  // Days stop at 28 so that every month drawn, February included, has the date.
  std::uniform_int_distribution<int> year(1800, 2200), month(1, 12), day(1, 28);
  std::uniform_real_distribution<double> component(-5e7, 5e7), speed(-1.2e4, 1.2e4);
  for (int i = 0; i < 500; ++i) {
    SCOPED_TRACE(i);
    const matem::TCalendarTime date{static_cast<double>(year(random)),
                                    static_cast<double>(month(random)),
                                    static_cast<double>(day(random)),
                                    0.0,
                                    0.0,
                                    0.0};
    const matem::TMatrix pn = frames::PrecessionNutationOfDate(date);
    const matem::TMatrix inverse = matem::InverseByCofactors(pn);
    // Braced lists evaluate left to right, so the draws keep a fixed order: position x, y, z, then
    // velocity.
    const TStateVector a{{component(random), component(random), component(random)},
                         {speed(random), speed(random), speed(random)}};
    const TStateVector once = frames::AbsoluteToJ2000ByInverse(pn, inverse, a);
    const TStateVector each = frames::AbsoluteToJ2000(pn, a);
    // No tolerance: regrouping the sums in just one of the two paths can change a last bit and
    // fail here.
    ExpectSameBits(once.r, each.r);
    ExpectSameBits(once.v, each.v);
    // The same comparison without the frame functions, so a mismatch in the matrix routines shows
    // up separately.
    ExpectSameBits(matem::MatrixTimesVector(inverse, a.r), matem::InverseTimesVector(pn, a.r));
  }
}

// The determinant is zero, and no vector is involved: a caller that keeps the inverse meets the
// fault before converting anything.
TEST(J2000ByInverse, ASingularMatrixFaultsWhereTheInverseIsFormed) {
  matem::TMatrix singular;  // all zero
  EXPECT_THROW(matem::InverseByCofactors(singular), fault::EFloatFault);
}

}  // namespace
