#pragma once
// One row's conversion: the typed values in, the result columns out, both in
// screen units, through conversions/Conversions.h.
//
// A converter belongs to one thread. It keeps the precession-nutation matrix
// of the last date it saw, and its inverse once ask-to-j2000 needs it: the
// J2000 conversions of rows that share a day reuse them, which gives the
// same numbers as forming them again, since both are functions of the year,
// month and day alone.

#include "batch/Conversion.h"
#include "conversions/OrbitPanel.h"
#include "matem/JulianDate.h"
#include "matem/Vector.h"

#include <array>
#include <cstddef>

namespace batch {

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

  // Writes the result columns into `out` and returns how many. Raises
  // fault::EFloatFault where the numeric code does; domain errors are reported
  // through MathDomain.h and leave NaNs.
  std::size_t Convert(const TRowInput& row, TRowResult& out);

private:
  const matem::TMatrix& PrecessionNutation(const matem::TCalendarTime& date);
  const matem::TMatrix& PrecessionNutationInverse(const matem::TCalendarTime& date);

  TConverterSettings settings_;
  bool cached_ = false;
  double cachedYear_ = 0.0, cachedMonth_ = 0.0, cachedDay_ = 0.0;
  matem::TMatrix cachedPn_;
  bool inverseCached_ = false;
  matem::TMatrix cachedInverse_;
};

}  // namespace batch
