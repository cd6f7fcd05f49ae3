#include "rows/Converter.h"

#include "conversions/Conversions.h"

#include <algorithm>

namespace rows {

namespace {

template <std::size_t N>
std::size_t Put(const std::array<double, N>& values, TRowResult& out) {
  static_assert(N <= kMaxResults);
  std::copy(values.begin(), values.end(), out.begin());
  return N;
}

std::size_t Put(const conversions::TScreenState& s, TRowResult& out) { return Put(conversions::ValuesOf(s), out); }

}  // namespace

TConverter::TConverter(const TConverterSettings& settings) : settings_(settings) {}

std::size_t TConverter::Convert(const TRowInput& row, TRowResult& out) {
  using namespace conversions;
  const TScreenState v = StateFromValues(row.values);
  switch (settings_.conversion) {
    case EConversion::JulianDate: {
      const TJulianDate j = JulianDateOfDay(row.date);
      return Put(std::array<double, 2>{j.jd, j.T}, out);
    }
    case EConversion::ElementsToState: {
      const std::array<double, 6>& t = row.values;
      const TTypedElements typed{t[0], t[1], t[2], t[3], t[4], t[5]};
      return Put(ElementsToState(settings_.modes, settings_.earthRadiusKm, typed), out);
    }
    case EConversion::StateToElements: {
      const TScreenElements el = StateToElements(v, settings_.earthRadiusKm);
      return Put(std::array<double, 10>{el.A, el.e, el.i, el.omega, el.niu, el.w, el.Ha, el.Hp, el.Eniu, el.u}, out);
    }
    case EConversion::AskToJ2000:
      return Put(AbsoluteToJ2000(days_.Matrix(row.date), days_.Inverse(row.date), v), out);
    case EConversion::J2000ToAsk:
      return Put(J2000ToAbsolute(days_.Matrix(row.date), v), out);
    case EConversion::AskToGvsk: {
      const TGreenwichOnScreen g = AbsoluteToGreenwich(SiderealAngleOfDate(row.date), v, settings_.earthRadiusKm);
      const TScreenState& s = g.state;
      return Put(std::array<double, 9>{s.X, s.Y, s.Z, s.Vx, s.Vy, s.Vz, g.place.latitude, g.place.longitude,
                                       g.place.height},
                 out);
    }
    case EConversion::GvskToAsk:
      return Put(GreenwichToAbsolute(SiderealAngleOfDate(row.date), v), out);
    case EConversion::AskToGisk:
      return Put(AbsoluteToFrozen(SiderealAngleOfDate(row.date), row.sinceFreeze, v), out);
    case EConversion::GiskToAsk:
      return Put(FrozenToAbsolute(SiderealAngleOfDate(row.date), row.sinceFreeze, v), out);
    // The IAU frames' conversions: rows::TIauConverter's.
    case EConversion::GcrsToItrs:
    case EConversion::ItrsToGcrs:
    case EConversion::J2000ToGcrs:
    case EConversion::GcrsToJ2000:
    case EConversion::J2000ToItrs:
    case EConversion::ItrsToJ2000:
    case EConversion::TemeToItrs:
    case EConversion::ItrsToTeme:
    case EConversion::TemeToGcrs:
    case EConversion::GcrsToTeme:
    case EConversion::J2000ModelDifference: break;
  }
  return 0;
}

}  // namespace rows
