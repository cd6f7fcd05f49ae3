// Absolute frame <-> J2000: round trips, the columns of the matrix page, the
// time of day, lengths.

#include "CaseTable.h"
#include "frames/J2000.h"
#include "frames/OfDate.h"
#include "matem/PrecessionNutation.h"

#include <gtest/gtest.h>

namespace {

using namespace frame_cases;
using frames::AbsoluteToJ2000;
using frames::J2000ToAbsolute;
using frames::PrecessionNutationOfDate;

class J2000Frame : public testing::TestWithParam<TCase> {};

TEST_P(J2000Frame, EachDirectionUndoesTheOther) {
  const TCase& c = GetParam();
  const matem::TMatrix pn = PrecessionNutationOfDate(c.date.date);
  const TStateVector& s = c.state.state;

  // Tolerance: rounding of one product and one cofactor inverse.
  const double rTol = kRotationRounding * Norm(s.r);
  const double vTol = kRotationRounding * Norm(s.v);

  const TStateVector viaJ2000 = J2000ToAbsolute(pn, AbsoluteToJ2000(pn, s));
  EXPECT_LE(Distance(viaJ2000.r, s.r), rTol) << viaJ2000.r;
  EXPECT_LE(Distance(viaJ2000.v, s.v), vTol) << viaJ2000.v;

  const TStateVector viaAbsolute = AbsoluteToJ2000(pn, J2000ToAbsolute(pn, s));
  EXPECT_LE(Distance(viaAbsolute.r, s.r), rTol) << viaAbsolute.r;
  EXPECT_LE(Distance(viaAbsolute.v, s.v), vTol) << viaAbsolute.v;
}

TEST_P(J2000Frame, LengthsAreKeptAndTheFramesDiffer) {
  const TCase& c = GetParam();
  const matem::TMatrix pn = PrecessionNutationOfDate(c.date.date);
  const TStateVector& s = c.state.state;
  for (const TStateVector& out : {J2000ToAbsolute(pn, s), AbsoluteToJ2000(pn, s)}) {
    // Tolerance: rounding of one rotation.
    EXPECT_NEAR(Norm(out.r), Norm(s.r), kRotationRounding * Norm(s.r));
    EXPECT_NEAR(Norm(out.v), Norm(s.v), kRotationRounding * Norm(s.v));
    // Even at 0h of 1 January 2000 the nutation alone turns the axes by
    // about 1e-4 rad; a conversion that returned its input would pass the
    // round trip above.
    EXPECT_GT(Distance(out.r, s.r), 1e-5 * Norm(s.r));
  }
}

TEST_P(J2000Frame, AxisVectorsGiveTheColumnsOfTheMatrixPage) {
  const TCase& c = GetParam();
  const matem::TMatrix pn =
      matem::PrecessionNutationMatrix(matem::CenturiesSinceJ2000(matem::JulianDate0(c.date.date)));
  const double x = Norm(c.state.state.r);  // a length of this orbit, m

  // J2000 position (x, 0, 0) and velocity (0, 0, 1 m/s).
  const TStateVector out = J2000ToAbsolute(pn, {{x, 0.0, 0.0}, {0.0, 0.0, 1.0}});
  // Tolerance: exact products by zero leave one rounding per component.
  EXPECT_NEAR(out.r.x, x * pn.a11, 1e-16 * x);
  EXPECT_NEAR(out.r.y, x * pn.a21, 1e-16 * x);
  EXPECT_NEAR(out.r.z, x * pn.a31, 1e-16 * x);
  EXPECT_EQ(out.v.x, pn.a13);
  EXPECT_EQ(out.v.y, pn.a23);
  EXPECT_EQ(out.v.z, pn.a33);
}

TEST_P(J2000Frame, TimeOfDayChangesNothingButTheDayDoes) {
  const TCase& c = GetParam();
  const TStateVector& s = c.state.state;
  TCalendarTime midnight = c.date.date;
  midnight.hour = midnight.minute = midnight.second = 0.0;
  TCalendarTime lateEvening = midnight;
  lateEvening.hour = 23;
  lateEvening.minute = 59;
  lateEvening.second = 59.999;
  TCalendarTime nextDay = midnight;
  nextDay.day += 1.0;

  const matem::TMatrix pn = PrecessionNutationOfDate(c.date.date);
  const matem::TMatrix pnMidnight = PrecessionNutationOfDate(midnight);
  const matem::TMatrix pnEvening = PrecessionNutationOfDate(lateEvening);
  for (const matem::TMatrix& other : {pnMidnight, pnEvening}) {
    // The time of day does not enter: identical numbers, not merely close.
    const TStateVector a = AbsoluteToJ2000(pn, s), b = AbsoluteToJ2000(other, s);
    EXPECT_EQ(a.r.x, b.r.x);
    EXPECT_EQ(a.r.y, b.r.y);
    EXPECT_EQ(a.r.z, b.r.z);
    EXPECT_EQ(a.v.x, b.v.x);
    EXPECT_EQ(a.v.y, b.v.y);
    EXPECT_EQ(a.v.z, b.v.z);
    const TStateVector j = J2000ToAbsolute(pn, s), k = J2000ToAbsolute(other, s);
    EXPECT_EQ(j.r.x, k.r.x);
    EXPECT_EQ(j.r.y, k.r.y);
    EXPECT_EQ(j.r.z, k.r.z);
  }
  // One day of precession alone is 0.137 arcsec, 6.6e-7 rad: far above rounding.
  const TStateVector atDate = AbsoluteToJ2000(pnMidnight, s);
  const TStateVector atNextDay = AbsoluteToJ2000(PrecessionNutationOfDate(nextDay), s);
  EXPECT_GT(Distance(atDate.r, atNextDay.r), 1e-7 * Norm(s.r));
}

INSTANTIATE_TEST_SUITE_P(DatesAndOrbits, J2000Frame, testing::ValuesIn(AllCases()), CaseName);

TEST(J2000FrameZero, ZeroStateStaysZero) {
  const matem::TMatrix pn = PrecessionNutationOfDate(kDates[5].date);
  for (const TStateVector& out : {J2000ToAbsolute(pn, {}), AbsoluteToJ2000(pn, {})}) {
    EXPECT_EQ(Norm(out.r), 0.0);
    EXPECT_EQ(Norm(out.v), 0.0);
  }
}

}  // namespace
