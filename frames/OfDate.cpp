#include "frames/OfDate.h"

#include "matem/PrecessionNutation.h"

namespace frames {

matem::TMatrix PrecessionNutationOfDate(matem::TCalendarTime date) {
  matem::RequireJulianDateRange(date);
  return matem::PrecessionNutationMatrix(matem::CenturiesSinceJ2000(matem::JulianDate0(date)));
}

matem::TSiderealAngle SiderealAngleOfDate(matem::TCalendarTime date) {
  matem::RequireJulianDateRange(date);
  return matem::SiderealAngle(date);
}

}  // namespace frames
