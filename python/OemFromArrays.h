#pragma once
// An OEM of one segment made from arrays: the header's and the metadata's
// keywords as given (in the standard's order), START_TIME and STOP_TIME
// from the first and the last epoch, a line per epoch and covariance
// matrices by their lower triangle, the numbers as their shortest texts.
// The message is written and read back by odm, so what is made is what a
// reader of its file gets; what the reader or the frames' table refuses is
// a TArgumentError naming the argument that gave it.
//
// No Python here.

#include "python/OdmCore.h"

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pyorbconv {

using TKeywordValue = std::pair<std::string, std::string>;

struct TOemArrays {
  // Epochs as ticks of 10^-decimals s since 1970-01-01T00:00, written with
  // that many decimals of the second.
  std::span<const std::int64_t> epochs;
  int epochDecimals = 0;
  std::span<const double> states;         // 6 per epoch: km, km/s
  std::span<const double> accelerations;  // 3 per epoch (km/s**2), or none
  std::span<const std::int64_t> covarianceEpochs;
  int covarianceDecimals = 0;
  std::span<const double> covariances;        // 36 per covariance epoch: km**2, km**2/s, km**2/s**2
  std::vector<std::string> covarianceFrames;  // one per matrix ("" for none), or none
  std::vector<TKeywordValue> header;          // the version first
  std::vector<TKeywordValue> metadata;        // OBJECT_NAME ... TIME_SYSTEM
  std::vector<TKeywordValue> trailing;        // USEABLE_START_TIME ... INTERPOLATION_DEGREE
};

// An argument refused; what() names it: "ref_frame: the frame ...".
class TArgumentError : public std::invalid_argument {
public:
  using std::invalid_argument::invalid_argument;
};

// The decimals of the second of a datetime64 unit ("s", "ms", "us", "ns").
std::optional<int> EpochDecimals(std::string_view unit);

TOdmCore OemFromArrays(const TOemArrays& arrays);

}  // namespace pyorbconv
