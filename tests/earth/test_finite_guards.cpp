// The finiteness guards and the two division policies, side by side: what
// each lets through and what each raises.

#include "matem/Finite.h"
#include "tests/support/FaultOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace {

using fault::FaultKind;
using test_support::RaisedFault;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The place only names a fault; these tests look at what is raised.
constexpr fault::EFaultPlace kAnyPlace = fault::EFaultPlace::VectorDivision;

// The outcome of one division: the fault, or the quotient (NaN compared as
// NaN).
struct TOutcome {
  // Empty when the division returned normally; only then does the quotient mean anything.
  std::optional<FaultKind> fault;
  // Stays 0 when the division throws, since the assignment in Outcome is then never reached.
  double quotient = 0.0;
};

// Runs either policy through the same path, so the two can be compared row by row. The divide
// argument must accept the numerator, the denominator and a place, in that order.
template <class Divide>
TOutcome Outcome(Divide divide, double num, double den) {
  TOutcome o;
  o.fault = RaisedFault([&] { o.quotient = divide(num, den, kAnyPlace); });
  return o;
}

void ExpectOutcome(const TOutcome& got, const TOutcome& want, const char* policy) {
  SCOPED_TRACE(policy);
  EXPECT_EQ(got.fault, want.fault);
  // Once either side has a fault there is no quotient to compare, and the line above has already
  // reported any mismatch.
  if (got.fault || want.fault) return;
  // A NaN is unequal even to itself, so an expected NaN has to be tested by kind and not by value.
  if (std::isnan(want.quotient))
    EXPECT_TRUE(std::isnan(got.quotient)) << got.quotient;
  else
    EXPECT_EQ(got.quotient, want.quotient);
}

// Each row gives the outcome under both policies. They part in two rows: NaN/0, and 1e308 / 1e-10,
// whose true quotient of 1e318 is beyond a double. An infinite operand is different from that
// second row: infinity / 2 is carried by both, because the infinity was not produced by the
// division.
TEST(DivisionPolicies, DifferOnlyForANaNOverZeroAndAnOverflowingQuotient) {
  const TOutcome invalid{FaultKind::InvalidOperation}, byZero{FaultKind::DivisionByZero}, overflow{FaultKind::Overflow};
  struct Case {
    const char* name;
    double num, den;
    TOutcome raising, carrying;
  } const cases[] = {
      {"ordinary", 6.0, 3.0, {std::nullopt, 2.0}, {std::nullopt, 2.0}},
      {"0/0", 0.0, 0.0, invalid, invalid},
      {"x/0", 1.0, 0.0, byZero, byZero},
      {"x/-0", -1.0, -0.0, byZero, byZero},
      {"infinity/0", kInf, 0.0, byZero, byZero},
      {"NaN/0: raised, or carried quietly", kNaN, 0.0, invalid, {std::nullopt, kNaN}},
      {"NaN/x", kNaN, 2.0, {std::nullopt, kNaN}, {std::nullopt, kNaN}},
      {"finite quotient beyond the range", 1e308, 1e-10, {std::nullopt, kInf}, overflow},
      {"an infinity in, an infinity out", kInf, 2.0, {std::nullopt, kInf}, {std::nullopt, kInf}},
  };
  for (const Case& c : cases) {
    // This trace and the policy trace inside ExpectOutcome nest, so a failure names both the row
    // and the policy.
    SCOPED_TRACE(c.name);
    ExpectOutcome(Outcome(fault::Divide, c.num, c.den), c.raising, "fault::Divide");
    ExpectOutcome(Outcome(matem::DivideCarryingNaN, c.num, c.den), c.carrying, "matem::DivideCarryingNaN");
  }
}

TEST(FinitenessGuards, LetThroughWhatTheirPolicyCarries) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing; they use only
    // constants of namespace scope.
    std::optional<FaultKind> (*check)();
    std::optional<FaultKind> want;
  } const cases[] = {
      {"in range: a NaN is an overflow", [] { return RaisedFault([] { matem::RequireInRange(kNaN, kAnyPlace); }); },
       FaultKind::Overflow},
      {"in range: finite passes", [] { return RaisedFault([] { matem::RequireInRange(1e308, kAnyPlace); }); },
       std::nullopt},
      {"no infinity: a NaN passes", [] { return RaisedFault([] { matem::RequireNoInfinity(kNaN, kAnyPlace); }); },
       std::nullopt},
      {"no infinity: -inf is an overflow",
       [] { return RaisedFault([] { matem::RequireNoInfinity(-kInf, kAnyPlace); }); }, FaultKind::Overflow},
      {"no overflow: finite operands, non-finite result",
       [] { return RaisedFault([] { matem::RequireNoOverflow(true, false, kAnyPlace); }); }, FaultKind::Overflow},
      {"no overflow: a non-finite operand is carried",
       [] { return RaisedFault([] { matem::RequireNoOverflow(false, false, kAnyPlace); }); }, std::nullopt},
      {"state: finite inputs, infinite result",
       [] { return RaisedFault([] {
              // The flag says whether the inputs were finite. With true, an infinite state can
              // only have come from the computation, so it counts as an overflow.
              matem::RequireFiniteState({{kInf, 0, 0}, {}}, true, kAnyPlace);
            }); },
       FaultKind::Overflow},
      {"state: a NaN came in",
       [] { return RaisedFault([] {
              // With false, the non-finite value is put down to the inputs and the fault becomes
              // an invalid operation.
              matem::RequireFiniteState({{}, {0, kNaN, 0}}, false, kAnyPlace);
            }); },
       FaultKind::InvalidOperation},
      {"state: finite passes",
       [] { return RaisedFault([] {
              // The flag is false here too, yet nothing is raised: it only selects the fault once
              // the state itself has been found not finite.
              matem::RequireFiniteState({{1, 2, 3}, {4, 5, 6}}, false, kAnyPlace);
            }); },
       std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(c.check(), c.want) << c.name;
}

TEST(FinitenessGuards, IsFiniteLooksAtEveryComponentButNotTheHead) {
  matem::TMatrix m;
  m.head2 = kInf;  // carries the sidereal time; never an operand
  EXPECT_TRUE(matem::IsFinite(m));
  // Set after the passing check, with head2 still infinite, so the change of answer comes from
  // this element alone.
  m.a32 = kNaN;
  EXPECT_FALSE(matem::IsFinite(m));
  // The bad value sits in the last component here and in the second half of the state below, so a
  // check that stopped early would be noticed.
  EXPECT_FALSE(matem::IsFinite(matem::TVector{0, 0, -kInf}));
  EXPECT_FALSE(matem::IsFinite(matem::TStateVector{{}, {0, kNaN, 0}}));
  EXPECT_TRUE(matem::IsFinite(matem::TStateVector{{1, 2, 3}, {4, 5, 6}}));
}

// The table above compares only the kind of fault. This test reads what the fault carries besides:
// the place, which must be the one passed in, and the detail, which follows the flag.
TEST(FinitenessGuards, StateFaultSaysWhetherTheResultOrTheInputsWereNotFinite) {
  try {
    matem::RequireFiniteState({{kInf, 0, 0}, {}}, true, fault::EFaultPlace::AbsoluteToGreenwich);
    ADD_FAILURE() << "no fault";
  } catch (const fault::EFloatFault& f) {
    EXPECT_EQ(f.Place(), fault::EFaultPlace::AbsoluteToGreenwich);
    EXPECT_EQ(f.Detail(), fault::EFaultDetail::ResultOutOfRange);
  }
  try {
    // A NaN with the flag false gives InputNotFinite, where the infinity with the flag true gave
    // ResultOutOfRange.
    matem::RequireFiniteState({{kNaN, 0, 0}, {}}, false, fault::EFaultPlace::AbsoluteToGreenwich);
    ADD_FAILURE() << "no fault";
  } catch (const fault::EFloatFault& f) {
    EXPECT_EQ(f.Place(), fault::EFaultPlace::AbsoluteToGreenwich);
    EXPECT_EQ(f.Detail(), fault::EFaultDetail::InputNotFinite);
  }
}

}  // namespace
