#pragma once
// An orbit data message opened in the table window, as rows the window
// converts like any other: a row per state, its epoch (a calendar date, the
// second's digits as written) first, then X Y Z in km and Vx Vy Vz in m/s.
//
// - OEM: every ephemeris line of every segment, in the order of the file
//   (accelerations and covariance matrices are not rows; a comment on the
//   first row of each segment names the object);
// - OPM: its state vector;
// - OMM: SGP4's TEME state at the epoch, by the element sets' own kernel
//   (rows/TleState.h), as the element set rows give it.
//
// The message's texts go into the rows as decimal texts (tablecore/OdmText.h):
// positions as written, velocities with the point moved three places, so
// that a row reads the very number the message wrote. The rows keep the
// message's frame and time system, which choose the table's conversion and
// time scale (tablecore/OdmFrames.h); a message the table cannot take whole
// is refused: a frame, centre or time system outside the program's (the
// reader's errors), OEM segments in different frames or time systems, a
// frame of date (TOD, MOD, TEME) frozen at a REF_FRAME_EPOCH, an OMM whose
// SGP4 state is not in TEME or that SGP4 gives no state for.
//
// No Qt here.

#include "odm/FrameMapping.h"
#include "odm/Message.h"
#include "odm/OdmError.h"
#include "sgp4/Sgp4Fault.h"

#include <cstddef>
#include <istream>
#include <string>
#include <variant>

namespace table {

struct TMessageRows {
  std::string text;  // the rows, one line per state
  std::size_t rows = 0;
  std::size_t segments = 0;
  odm::EMessage type = odm::EMessage::Oem;
  odm::TFrameAndScale frame;
  std::string frameName;  // REF_FRAME as the message writes it ("ITRF2014")
  std::string objectName, objectId;
  bool accelerationsLeftOut = false;  // an OEM's lines gave accelerations
  std::size_t covariances = 0;        // matrices not taken into the rows
};

enum class EMessageRefusal {
  FramesDiffer,       // keyword REF_FRAME, value: the segment's, expected: the first segment's
  TimeSystemsDiffer,  // keyword TIME_SYSTEM, the same
  FrameOfEpoch,       // keyword REF_FRAME_EPOCH, value; expected: the frame
  OmmNotTeme,         // keyword REF_FRAME, value
  Sgp4NoState,        // the OMM's elements give SGP4 no state at the epoch
  NoStates,           // an OEM without ephemeris lines
};

struct TMessageRefusal {
  EMessageRefusal reason = EMessageRefusal::NoStates;
  std::string file;
  int line = 0;
  std::string keyword, value, expected;
  sgp4::ESgp4Fault sgp4 = sgp4::ESgp4Fault::None;
};

using TMessageRead = std::variant<TMessageRows, odm::TOdmFault, TMessageRefusal>;

// The rows of the message `in` holds; `file` names it in the errors.
TMessageRead MessageRows(std::istream& in, const std::string& file);

// True when `text` begins as an orbit data message: its first word (after a
// byte order mark, blanks and blank lines) is CCSDS_OPM_VERS, CCSDS_OMM_VERS
// or CCSDS_OEM_VERS, or it is XML ("<"), which only a message is among the
// files the table opens.
bool LooksLikeMessage(std::string_view text);

// The refusal in the window's words: "ФАЙЛ, строка 12: REF_FRAME: …".
std::string RussianText(const TMessageRefusal& refusal);

}  // namespace table
