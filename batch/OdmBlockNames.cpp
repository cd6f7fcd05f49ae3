#include "batch/OdmBlockNames.h"

#include "batch/Messages.h"

#include <array>
#include <string>

namespace batch {

namespace {

// Each marked with its context for the catalogue's extraction, which takes
// the context as written here: the literal is kOdmBlockContext.
constexpr std::array<const char*, 11> kNames = {
    ForTranslationIn("block of an orbit data message", "the header"),
    ForTranslationIn("block of an orbit data message", "the metadata"),
    ForTranslationIn("block of an orbit data message", "the state vector"),
    ForTranslationIn("block of an orbit data message", "the mean elements"),
    ForTranslationIn("block of an orbit data message", "the Keplerian elements"),
    ForTranslationIn("block of an orbit data message", "the spacecraft parameters"),
    ForTranslationIn("block of an orbit data message", "the TLE parameters"),
    ForTranslationIn("block of an orbit data message", "the covariance matrix"),
    ForTranslationIn("block of an orbit data message", "the maneuver parameters"),
    ForTranslationIn("block of an orbit data message", "the user-defined parameters"),
    ForTranslationIn("block of an orbit data message", "the ephemeris lines"),
};

}  // namespace

std::span<const char* const> OdmBlockNames() { return kNames; }

odm::TOdmFault WithBlockNameTranslated(odm::TOdmFault fault) {
  if (fault.code != odm::EOdmError::MissingKeyword && fault.code != odm::EOdmError::KeywordOutOfPlace) return fault;
  for (const char* name : kNames)
    if (fault.value == name) {
      fault.value = TrIn(kOdmBlockContext, name);
      break;
    }
  return fault;
}

}  // namespace batch
