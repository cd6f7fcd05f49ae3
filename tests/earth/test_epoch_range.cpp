// Epochs far outside any real date: the polynomials either stay finite or
// raise the fault the arithmetic would raise, never hand back garbage.

#include "matem/JulianDate.h"
#include "matem/Nutation.h"
#include "matem/Precession.h"
#include "matem/PrecessionNutation.h"
#include "matem/Sidereal.h"
#include "fault/FloatFault.h"
#include "tests/earth/EarthTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Each routine of an epoch, reduced to the numbers it returns.
struct Routine {
  const char* name;
  std::function<std::vector<double>(double)> values;
};

std::vector<double> Values(const matem::TMatrix& m) {
  const auto e = earth_test::Elements(m);
  std::vector<double> v(e.begin(), e.end());
  v.push_back(m.head2);
  return v;
}

const Routine kRoutines[] = {
    {"PrecessionMatrix", [](double T) { return Values(matem::PrecessionMatrix(T)); }},
    {"NutationMatrix", [](double T) { return Values(matem::NutationMatrix(T)); }},
    {"PrecessionNutationMatrix", [](double T) { return Values(matem::PrecessionNutationMatrix(T)); }},
    {"Nutation",
     [](double T) {
       const matem::TNutation n = matem::Nutation(T);
       return std::vector<double>{n.dpsi, n.deps, n.eps0};
     }},
    {"MeanSiderealTime0", [](double T) { return std::vector<double>{matem::MeanSiderealTime0(T)}; }},
};

TEST(EpochRange, FiniteEpochsGiveFiniteResults) {
  // Up to the largest |T| whose cube is a double (5.6e102): every
  // coefficient of T^2 and T^3 is small enough that nothing overflows.
  const double epochs[] = {0.0, 1e-300, -1e-300, 1.0, -1.0, 1e3, -1e6, 2.7e7, 1e50, -1e100, 5.5e102, -5.5e102};
  for (const Routine& r : kRoutines)
    for (const double T : epochs)
      for (const double v : r.values(T)) EXPECT_TRUE(std::isfinite(v)) << r.name << " T = " << T;
}

TEST(EpochRange, EpochsWhoseCubeOverflowsRaiseTheMatchingFault) {
  // T^3 beyond the double range is an overflow; an infinite T makes the
  // polynomials subtract infinities, an invalid operation.
  struct Case {
    double T;
    fault::FaultKind want;
  } const cases[] = {
      {5.7e102, fault::FaultKind::Overflow},      {-1e103, fault::FaultKind::Overflow},
      {1e200, fault::FaultKind::Overflow},        {std::numeric_limits<double>::max(), fault::FaultKind::Overflow},
      {kInf, fault::FaultKind::InvalidOperation}, {-kInf, fault::FaultKind::InvalidOperation},
  };
  for (const Routine& r : kRoutines)
    for (const auto& c : cases) {
      try {
        r.values(c.T);
        ADD_FAILURE() << r.name << " raised nothing for T = " << c.T;
      } catch (const fault::EFloatFault& e) {
        EXPECT_EQ(e.Kind(), c.want) << r.name << " T = " << c.T;
      }
    }
}

TEST(EpochRange, DayBeyondAnyCalendarRaisesTheOverflowFaultInTheSiderealAngle) {
  // A day of 1e300 gives T of about 2.7e295: its cube overflows.
  try {
    matem::SiderealAngle({2000, 1, 1e300, 0, 0, 0});
    ADD_FAILURE() << "no fault";
  } catch (const fault::EFloatFault& e) {
    EXPECT_EQ(e.Kind(), fault::FaultKind::Overflow);
  }
  // The extremes of the 32-bit year are still finite.
  for (const double year : {2147483647.0, -2147483648.0})
    EXPECT_TRUE(std::isfinite(matem::SiderealAngle({year, 1, 1, 0, 0, 0}).S)) << year;
}

}  // namespace
