#include "rows/IauFrameSet.h"

#include "rows/RowConversion.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <optional>

namespace rows {

namespace {

// The conversions of the frame set, each made once and kept for the steps.
class TSteps {
public:
  TSteps(const matem::TCalendarTime& date, const iau::TEarthOrientation& eop) : eop_(eop) { input_.date = date; }

  // The conversion's result columns of `values`; false, with the failure
  // kept, when it fails.
  bool Run(EConversion conversion, const TStateValues& values, TRowResult& result) {
    TRowConversion c({conversion, 0.0, {}}, eop_);
    input_.values = values;
    std::size_t count = 0;
    if (std::optional<TConversionFailure> failure = c.Convert(input_, result, count)) {
      failed_ = TFrameStepFailure{conversion, std::move(*failure)};
      return false;
    }
    notices_ |= c.Notices();
    return true;
  }

  bool State(EConversion conversion, const TStateValues& values, TStateValues& out) {
    TRowResult result{};
    if (!Run(conversion, values, result)) return false;
    std::copy_n(result.begin(), kStateValues, out.begin());
    return true;
  }

  const TFrameStepFailure& Failed() const { return failed_; }
  unsigned Notices() const { return notices_; }

private:
  const iau::TEarthOrientation& eop_;
  TRowInput input_;
  TFrameStepFailure failed_;
  unsigned notices_ = 0;
};

bool Vectors(EIauFrame from, const TStateValues& state, TSteps& steps, TIauFrameSet& set) {
  using enum EConversion;
  switch (from) {
    case EIauFrame::J2000:
      set.j2000 = state;
      return steps.State(J2000ToGcrs, state, set.gcrs) && steps.State(J2000ToItrs, state, set.itrs) &&
             steps.State(GcrsToTeme, set.gcrs, set.teme);
    case EIauFrame::Gcrs:
      set.gcrs = state;
      return steps.State(GcrsToJ2000, state, set.j2000) && steps.State(GcrsToItrs, state, set.itrs) &&
             steps.State(GcrsToTeme, state, set.teme);
    case EIauFrame::Itrs:
      set.itrs = state;
      return steps.State(ItrsToJ2000, state, set.j2000) && steps.State(ItrsToGcrs, state, set.gcrs) &&
             steps.State(ItrsToTeme, state, set.teme);
    case EIauFrame::Teme: break;
  }
  set.teme = state;
  return steps.State(TemeToGcrs, state, set.gcrs) && steps.State(TemeToItrs, state, set.itrs) &&
         steps.State(GcrsToJ2000, set.gcrs, set.j2000);
}

}  // namespace

std::optional<std::size_t> FieldNotOfUtc(const matem::TCalendarTime& date) {
  // Far beyond any calendar ERFA takes, and well inside an int.
  constexpr double kLargestField = 999999.0;
  const double whole[] = {date.year, date.month, date.day, date.hour, date.minute};
  for (std::size_t k = 0; k < std::size(whole); ++k)
    if (!(std::fabs(whole[k]) <= kLargestField) || std::floor(whole[k]) != whole[k]) return k;
  if (!std::isfinite(date.second)) return std::size(whole);
  return std::nullopt;
}

std::variant<TIauFrameSet, TFrameStepFailure> FrameSetOf(EIauFrame from, const matem::TCalendarTime& date,
                                                         const TStateValues& state,
                                                         const iau::TEarthOrientation& earthOrientation) {
  TSteps steps(date, earthOrientation);
  TIauFrameSet set;
  if (!Vectors(from, state, steps, set)) return steps.Failed();

  TRowResult result{};
  if (!steps.Run(EConversion::ItrsToGeodetic, set.itrs, result)) return steps.Failed();
  std::copy_n(result.begin(), set.geodetic.size(), set.geodetic.begin());

  // j2000-model-difference: the ГВСК vector, the ITRS vector, then the two distances.
  constexpr std::size_t kDistancesAt = 2 * kStateValues;
  if (!steps.Run(EConversion::J2000ModelDifference, set.j2000, result)) return steps.Failed();
  set.positionDifference = result[kDistancesAt];
  set.velocityDifference = result[kDistancesAt + 1];
  set.notices = steps.Notices();
  return set;
}

std::variant<TIauFrameSet, TFrameStepFailure> FrameSetOfPlace(const matem::TCalendarTime& date,
                                                              const std::array<double, 3>& place,
                                                              const std::array<double, 3>& itrsVelocity,
                                                              const iau::TEarthOrientation& earthOrientation) {
  TSteps steps(date, earthOrientation);
  TRowResult position{};
  if (!steps.Run(EConversion::GeodeticToItrs, {place[0], place[1], place[2], 0.0, 0.0, 0.0}, position))
    return steps.Failed();
  const TStateValues itrs{position[0], position[1], position[2], itrsVelocity[0], itrsVelocity[1], itrsVelocity[2]};
  auto converted = FrameSetOf(EIauFrame::Itrs, date, itrs, earthOrientation);
  if (auto* set = std::get_if<TIauFrameSet>(&converted)) {
    // The place stays as given, as the vector converted from does.
    set->geodetic = place;
    set->notices |= steps.Notices();
  }
  return converted;
}

std::variant<TStateValues, TFrameStepFailure> StateConverted(EConversion conversion, const matem::TCalendarTime& date,
                                                             const TStateValues& state,
                                                             const iau::TEarthOrientation& earthOrientation) {
  TSteps steps(date, earthOrientation);
  TStateValues out{};
  if (!steps.State(conversion, state, out)) return steps.Failed();
  return out;
}

}  // namespace rows
