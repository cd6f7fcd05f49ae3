#include "frames/OfDate.h"

#include "matem/PrecessionNutation.h"
#include "platform/FloatFault.h"

namespace frames {

namespace {

void RequireJulianDateRange(const matem::TCalendarTime& date) {
  if (!matem::FitsJulianDateRange(date))
    throw EFloatFault(FaultKind::InvalidOperation,
                      "год и месяц должны лежать в пределах от -2147483648 до 2147483647 "
                      "(дробная часть отбрасывается)");
}

}  // namespace

matem::TMatrix PrecessionNutationOfDate(matem::TCalendarTime date) {
  RequireJulianDateRange(date);
  return matem::PrecessionNutationMatrix(matem::CenturiesSinceJ2000(matem::JulianDate0(date)));
}

matem::TSiderealAngle SiderealAngleOfDate(matem::TCalendarTime date) {
  RequireJulianDateRange(date);
  return matem::SiderealAngle(date);
}

}  // namespace frames
