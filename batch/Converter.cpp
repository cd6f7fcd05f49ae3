#include "batch/Converter.h"

#include "batch/ScreenConversions.h"

#include <algorithm>

namespace batch {

namespace {

template <std::size_t N>
std::size_t Put(const std::array<double, N>& values, TRowResult& out) {
  static_assert(N <= kMaxResults);
  std::copy(values.begin(), values.end(), out.begin());
  return N;
}

}  // namespace

TConverter::TConverter(const TConverterSettings& settings) : settings_(settings) {}

const matem::TMatrix& TConverter::PrecessionNutation(const matem::TCalendarTime& date) {
  if (!cached_ || date.year != cachedYear_ || date.month != cachedMonth_ || date.day != cachedDay_) {
    cachedPn_ = PrecessionNutationOnScreen(date);
    cached_ = true;
    cachedYear_ = date.year;
    cachedMonth_ = date.month;
    cachedDay_ = date.day;
  }
  return cachedPn_;
}

std::size_t TConverter::Convert(const TRowInput& row, TRowResult& out) {
  const TScreenState& v = row.values;
  switch (settings_.conversion) {
    case EConversion::JulianDate: {
      const TJulianOnScreen j = JulianDateOnScreen(row.date);
      return Put(std::array<double, 2>{j.jd, j.T}, out);
    }
    case EConversion::ElementsToState: {
      const TTypedElements typed{v[0], v[1], v[2], v[3], v[4], v[5]};
      return Put(ElementsToStateOnScreen(settings_.modes, settings_.earthRadiusKm, typed), out);
    }
    case EConversion::StateToElements:
      return Put(StateToElementsOnScreen(v, settings_.earthRadiusKm), out);
    case EConversion::AskToJ2000:
      return Put(AbsoluteToJ2000OnScreen(PrecessionNutation(row.date), v), out);
    case EConversion::J2000ToAsk:
      return Put(J2000ToAbsoluteOnScreen(PrecessionNutation(row.date), v), out);
    case EConversion::AskToGvsk:
      return Put(AbsoluteToGreenwichOnScreen(row.date, v, settings_.earthRadiusKm), out);
    case EConversion::GvskToAsk:
      return Put(GreenwichToAbsoluteOnScreen(row.date, v), out);
    case EConversion::AskToGisk:
      return Put(AbsoluteToFrozenOnScreen(row.date, row.sinceFreeze, v), out);
    case EConversion::GiskToAsk:
      return Put(FrozenToAbsoluteOnScreen(row.date, row.sinceFreeze, v), out);
  }
  return 0;
}

}  // namespace batch
