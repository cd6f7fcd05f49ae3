#pragma once
// orbconv._core's orbit data messages: a message read (or made from arrays)
// and held whole, its OEM ephemeris lines kept compact (their texts in one
// buffer, their numbers in arrays numpy views), written back by odm's
// writer; an OMM's mean elements as an element set for SGP4.

#include "odm/Message.h"
#include "odm/OdmError.h"
#include "tle/Tle.h"

#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pyorbconv {

// The ephemeris lines of one OEM segment.
struct TEphemeris {
  std::string texts;                  // each line's fields as read, one blank apart, "\n" after each
  std::vector<std::int64_t> epochs;   // microseconds since 1970-01-01T00:00, in the segment's time system
  std::vector<double> julian;         // per line the Julian date of the day's 0h and the fraction of the day
  std::vector<double> states;         // per line x y z (km) vx vy vz (km/s)
  std::vector<double> accelerations;  // per line ax ay az (km/s**2), NaN where the line has none
  bool anyAcceleration = false;       // a line has given them: `accelerations` holds every line
};

struct TOdmCore {
  odm::TMessage message;  // an OEM's segments without their states: those are in `ephemerides`
  std::vector<TEphemeris> ephemerides;
  std::string file;
  bool xml = false;
};

// The element set SGP4 takes from an OMM: its mean elements (odm's
// Sgp4Elements), its name, catalogue number and designator. TOdmError from
// odm's checks; an OMM that is not of TEME and UTC, SGP4's own frame and
// time, is refused with the error tuple (see ErrorTuple) in `refusal`.
std::optional<tle::TTle> TleOfOmm(const TOdmCore& omm, pybind11::object& refusal);

// An error as the package raises it: (message, file, line, keyword, code,
// reason), the message and the reason in English.
pybind11::tuple ErrorTuple(const odm::TOdmFault& fault);

void AddOdmFunctions(pybind11::module_& m);

}  // namespace pyorbconv
