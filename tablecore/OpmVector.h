#pragma once
// An orbit parameter message (OPM) into and out of the main window's state
// vectors, without Qt: the window reads its fields, calls these and writes
// the texts they give.
//
// Open: the message's state goes into the vector of the frame it names,
// EME2000 into «J2000» and TOD into «АСК» (the true equator and equinox of
// date; the program's own precession-nutation takes it on from there), the
// state taken as the message gives it. Positions stay in km as written; the
// velocities' km/s become the window's m/s by moving the decimal point. The
// epoch goes into the date panel, which holds UTC: an epoch of TAI, TT or
// GPS time is taken to UTC exactly (tablecore/OdmText.h), one of UT1 is
// refused, for its UT1 - UTC comes from Earth orientation data.
//
// Save: the «J2000» vector as EME2000 or the «АСК» vector as TOD, with the
// date panel's date as the epoch in UTC, km and km/s.
//
// No Qt here.

#include "odm/FrameMapping.h"
#include "odm/Message.h"
#include "odm/OdmError.h"
#include "matem/JulianDate.h"
#include "tablecore/OdmText.h"

#include <array>
#include <istream>
#include <optional>
#include <string>
#include <variant>

namespace table {

// The main window's four vectors.
enum class EWindowVector { Absolute, J2000, Greenwich, Frozen };

// What the window writes: the texts of the vector's six fields (km, m/s)
// and of the date panel's six, year to second.
struct TOpmFields {
  EWindowVector vector = EWindowVector::J2000;
  std::array<std::string, 6> state;
  std::array<std::string, 6> date;
  odm::ETimeScale scale = odm::ETimeScale::Utc;  // the message's, the date panel's UTC from it
  std::string objectName, objectId;
};

enum class EOpmRefusal {
  NotOpm,               // value: the message's type
  FrameNotHere,         // keyword REF_FRAME, value: the frame
  FrameOfEpoch,         // keyword REF_FRAME_EPOCH, value
  Ut1,                  // keyword TIME_SYSTEM
  Before1972,           // keyword EPOCH, value
  NotAnEpoch,           // keyword EPOCH, value
  VectorNotInMessages,  // saving: ГВСК or ГИСК; value: the vector's caption
  DateNotAnEpoch,       // saving: the date panel's values are no date
  NotFinite,            // saving: a value is not a finite number
};

struct TOpmRefusal {
  EOpmRefusal reason = EOpmRefusal::NotOpm;
  std::string file;
  int line = 0;
  std::string keyword, value;
};

using TOpmRead = std::variant<TOpmFields, odm::TOdmFault, TOpmRefusal>;

// The fields of the message `in` holds; `file` names it in the errors.
TOpmRead ReadOpmFields(std::istream& in, const std::string& file);

// The vector's state (km, m/s) at the date panel's date (UTC, year to
// second) as an OPM; a refusal for a vector no message names.
struct TOpmToWrite {
  EWindowVector vector = EWindowVector::J2000;
  std::array<double, 6> state{};
  std::array<double, 6> date{};
  std::string objectName = "UNKNOWN", objectId = "UNKNOWN";
  std::string creationDate;  // UTC
};
std::variant<odm::TMessage, TOpmRefusal> OpmOfVector(const TOpmToWrite& vector);

// The date panel's six texts, UTC, of a date read in `scale` (a table's
// row converted in that scale); why not, when it cannot be UTC exactly.
std::variant<std::array<std::string, 6>, EUtcRefusal> DatePanelTexts(const matem::TCalendarTime& date,
                                                                     odm::ETimeScale scale);

// The window's caption of a vector: "АСК", "J2000", "ГВСК", "ГИСК".
const char* VectorCaption(EWindowVector vector);

// The refusal in the window's words.
std::string RussianText(const TOpmRefusal& refusal);

}  // namespace table
