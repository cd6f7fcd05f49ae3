#pragma once
// One row's conversion: the typed values in, the result columns out, both in
// screen units, through conversions/Conversions.h.
//
// A converter belongs to one thread. It keeps the precession-nutation
// matrices of the days it has met, and their inverses once ask-to-j2000
// needs them (rows/DayCache.h): the J2000 conversions of rows of a day met
// before reuse them, with the same digits as forming them again.

#include "rows/Conversion.h"
#include "rows/DayCache.h"
#include "conversions/OrbitPanel.h"
#include "matem/JulianDate.h"
#include "matem/Vector.h"

#include <array>
#include <cstddef>

namespace rows {

struct TConverterSettings {
  EConversion conversion = EConversion::JulianDate;
  double earthRadiusKm = 0.0;
  conversions::TInputModes modes;
};

struct TRowInput {
  matem::TCalendarTime date;
  double sinceFreeze = 0.0;
  std::array<double, kStateValues> values{};  // the six typed values, screen units
};

using TRowResult = std::array<double, kMaxResults>;

class TConverter {
public:
  explicit TConverter(const TConverterSettings& settings);

  // Writes the result columns into `out` and returns how many: 0 for the
  // IAU frames' conversions, which rows::TIauConverter makes. Raises
  // fault::EFloatFault where the numeric code does; domain errors are reported
  // through MathDomain.h and leave NaNs.
  std::size_t Convert(const TRowInput& row, TRowResult& out);

private:
  TConverterSettings settings_;
  TDayCache days_;
};

}  // namespace rows
