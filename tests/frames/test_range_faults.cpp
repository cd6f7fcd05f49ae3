// Results beyond the double range, and inputs that are not numbers, raise the
// floating-point fault instead of reaching a field as an infinity or a NaN.

#include "FrameCases.h"
#include "frames/Frames.h"
#include "matem/Sidereal.h"
#include "fault/FloatFault.h"
#include "tests/support/FaultOf.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <optional>
#include <string>

namespace {

using namespace frame_cases;

using test_support::RaisedFault;

// A positive sidereal angle of 45 degrees (every component of a rotation
// enters with weight 0.707) and one of zero.
const matem::TSiderealAngle kEighthTurn{matem::kPi / 4, 0.0, 0.0};

using TConversion = std::function<TStateVector(const TStateVector&)>;

struct TConversionCase {
  const char* name;
  TConversion convert;
};

std::array<TConversionCase, 6> Conversions() {
  // In 2150 precession has turned the axes by 0.03 rad: row sums of PN exceed 1.
  const matem::TMatrix pn = frames::PrecessionNutationOfDate({2150, 1, 1, 0, 0, 0});
  return {{
      {"J2000 to absolute", [pn](const TStateVector& s) { return frames::J2000ToAbsolute(pn, s); }},
      {"absolute to J2000", [pn](const TStateVector& s) { return frames::AbsoluteToJ2000(pn, s); }},
      {"absolute to Greenwich", [](const TStateVector& s) { return frames::AbsoluteToGreenwich(kEighthTurn, s); }},
      {"Greenwich to absolute", [](const TStateVector& s) { return frames::GreenwichToAbsolute(kEighthTurn, s); }},
      {"absolute to frozen", [](const TStateVector& s) { return frames::AbsoluteToFrozen(kEighthTurn, 0.0, s); }},
      {"frozen to absolute", [](const TStateVector& s) { return frames::FrozenToAbsolute(kEighthTurn, 0.0, s); }},
  }};
}

TEST(FrameRangeFaults, SumsBeyondTheDoubleRangeRaiseOverflow) {
  // Components of 1.75e308 are finite, but turned by 45 degrees, or by the
  // 0.03 rad of PN in 2150, they sum beyond 1.797e308; the position and the
  // velocity each on its own.
  constexpr double big = 1.75e308;
  const std::array<TStateVector, 2> inputs{{
      {{big, big, big}, {0, 0, 0}},
      {{1e6, 2e6, 3e6}, {big, big, big}},
  }};
  for (const TConversionCase& c : Conversions()) {
    for (const TStateVector& s : inputs) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(RaisedFault([&] { c.convert(s); }), fault::FaultKind::Overflow);
    }
  }
}

TEST(FrameRangeFaults, InputThatIsNotANumberRaisesInvalidOperation) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const std::array<TStateVector, 2> inputs{{
      {{nan, 0, 0}, {0, 0, 0}},
      {{1e6, 0, 0}, {0, inf, 0}},
  }};
  for (const TConversionCase& c : Conversions()) {
    for (const TStateVector& s : inputs) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(RaisedFault([&] { c.convert(s); }), fault::FaultKind::InvalidOperation);
    }
  }
}

TEST(FrameRangeFaults, OrdinaryExtremesPassUntouched) {
  // Far beyond any orbit but well inside the range: no fault.
  const TStateVector s{{1e300, -1e300, 1e300}, {1e300, 1e300, -1e300}};
  for (const TConversionCase& c : Conversions()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(RaisedFault([&] { c.convert(s); }), std::nullopt);
  }
}

TEST(FrameRangeFaults, SphericalPositionAndHeight) {
  // The squares overflow long before the vector does.
  EXPECT_EQ(RaisedFault([] { frames::SphericalPosition({1e160, 0, 0}); }), fault::FaultKind::Overflow);
  EXPECT_EQ(RaisedFault([] { frames::HeightOverSphere(1e308, -1.797e308); }), fault::FaultKind::Overflow);
  EXPECT_EQ(RaisedFault([] { frames::SphericalPosition({1e150, -1e150, 1e150}); }), std::nullopt);
}

TEST(FrameRangeFaults, DateBeyondTheJulianDateRangeRaisesInvalidOperation) {
  EXPECT_EQ(RaisedFault([] {
              frames::PrecessionNutationOfDate({3e9, 1, 1, 0, 0, 0});
            }),
            fault::FaultKind::InvalidOperation);
  EXPECT_EQ(RaisedFault([] {
              frames::PrecessionNutationOfDate({2000, -3e9, 1, 0, 0, 0});
            }),
            fault::FaultKind::InvalidOperation);
  EXPECT_EQ(RaisedFault([] {
              frames::SiderealAngleOfDate({-2147483649.5, 1, 1, 0, 0, 0});
            }),
            fault::FaultKind::InvalidOperation);
  EXPECT_EQ(RaisedFault([] {
              frames::SiderealAngleOfDate({2000, 2147483648.0, 1, 0, 0, 0});
            }),
            fault::FaultKind::InvalidOperation);
  // The edges of the range itself are dates like any other.
  EXPECT_EQ(RaisedFault([] { frames::SiderealAngleOfDate({-2147483648.9, 1, 1, 0, 0, 0}); }), std::nullopt);
  EXPECT_EQ(RaisedFault([] { frames::PrecessionNutationOfDate({2147483647.9, 12, 1, 0, 0, 0}); }), std::nullopt);
}

}  // namespace
