#pragma once
// A message as the module holds it: odm's TMessage, with an OEM's ephemeris
// lines kept compact (their texts in one buffer, their numbers in arrays
// the package shows as numpy views), so that a million lines cost no
// object each; and the message whole again for odm's writer.
//
// No Python here.

#include "odm/Epoch.h"
#include "odm/Message.h"

#include <cstdint>
#include <istream>
#include <string>
#include <utility>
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
  // XML: the lines whose elements carry units, by index, and those units as
  // written; an ephemeris without units costs nothing here.
  std::vector<std::pair<std::size_t, std::vector<std::string>>> units;
};

struct TOdmCore {
  odm::TMessage message;  // an OEM's segments without their states: those are in `ephemerides`
  std::vector<TEphemeris> ephemerides;
  std::string file;
  bool xml = false;
};

// The message of `in` through odm's streaming reader, the ephemeris lines
// gathered compact as they come; TOdmError on the first error.
TOdmCore ReadCore(std::istream& in, const std::string& file);
// From a file; TOdmError(CannotOpen) when it cannot be opened.
TOdmCore ReadCoreFile(const std::string& path);

// The whole message, the ephemeris lines back as odm's states, for its writer.
odm::TMessage FullMessage(const TOdmCore& core);

// Microseconds since 1970-01-01T00:00 of a Julian date in two parts, the
// time of day rounded to the microsecond (a leap second's fraction, past 1,
// falls in the next day's first second).
std::int64_t MicrosecondsOf(const odm::TJulianDate& jd);

}  // namespace pyorbconv
