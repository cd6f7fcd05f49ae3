#pragma once
// One row's checked conversion, whichever frames convert it: the program's
// own (rows/Converter.h) or the IAU ones (rows/IauConverter.h), as the
// conversion's entry in the table says. A conversion belongs to one thread.

#include "iau/EarthOrientation.h"
#include "rows/CheckedConversion.h"
#include "rows/Converter.h"
#include "rows/IauConverter.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace rows {

class TRowConversion {
public:
  TRowConversion(const TConverterSettings& settings, const iau::TEarthOrientation& earthOrientation);

  // The row's result columns into `result`, their count into `count`; why
  // the row failed otherwise.
  std::optional<TConversionFailure> Convert(const TRowInput& input, TRowResult& result, std::size_t& count) {
    return iau_ ? ConvertChecked(*iau_, input, result, count) : ConvertChecked(*own_, input, result, count);
  }

  // What the rows converted so far rest on (EIauNotice bits).
  unsigned Notices() const { return iau_ ? iau_->Notices() : 0; }

private:
  // One of the two, as the conversion's entry says: a converter of the
  // other kind would only be made and kept (a day cache of 512 matrices, the
  // CIP's nodes) for nothing.
  std::optional<TConverter> own_;
  std::unique_ptr<TIauConverter> iau_;
};

}  // namespace rows
