#pragma once
// The table's results as an orbit ephemeris message (OEM): one segment, a
// line per converted row, its epoch the row's date (in the time scale the
// rows were converted in, which the message names as its TIME_SYSTEM) and
// its state in km and km/s, in the frame the conversion gives, under the
// name a message gives that frame (tablecore/OdmFrames.h).
//
// The values are the results' shortest texts, the velocities' decimal point
// moved three places (tablecore/OdmText.h): read back, the message gives
// the results to the bit. Only converted rows have a state: the others are
// left out and counted. The rows must be in time order, each after the one
// before, as an ephemeris is.
//
// The message is written as it is made, through odm/OemStreamWriter.h, in
// bounded memory whatever the count of rows (WriteResultsAsEphemeris); or
// made whole in memory (ResultsAsEphemeris), the same message, for a caller
// that wants its blocks rather than its text.
//
// No Qt here.

#include "odm/Message.h"
#include "odm/OemStreamWriter.h"
#include "tablecore/TableColumns.h"
#include "tablecore/TableStore.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <variant>

namespace table {

// What the message says of itself besides the rows.
struct TEphemerisNames {
  std::string objectName = "UNKNOWN";
  std::string objectId = "UNKNOWN";
  std::string itrfRealisation;  // "ITRF2014" when the rows came so; else ITRF2020
  std::string creationDate;     // UTC, `YYYY-MM-DDThh:mm:ss`
};

// The name written for an object not known: the standard's own word.
inline constexpr char kUnknownObject[] = "UNKNOWN";
inline constexpr char kOriginator[] = "orbconv";

struct TEphemeris {
  odm::TMessage message;
  std::size_t written = 0;  // the rows written
  std::size_t leftOut = 0;  // the rows not converted, left out
};

enum class EEphemerisRefusal {
  NoMessageFrame,  // the conversion's results are in a frame no message names
  NoConvertedRow,
  NotAnEpoch,  // a row's date is no epoch of the standard; text: the date
  NotInOrder,  // a row's epoch is not after the one before; text: the date
};

struct TEphemerisRefusal {
  EEphemerisRefusal reason = EEphemerisRefusal::NoConvertedRow;
  std::uint64_t line = 0;  // the row's line
  std::string text;
};

// True when the results of `conversion` can be written as an OEM.
bool WritesEphemeris(rows::EConversion conversion);

// The message whole, in memory.
std::variant<TEphemeris, TEphemerisRefusal> ResultsAsEphemeris(const TTableStore& store,
                                                               const TTableSettings& converted,
                                                               const TEphemerisNames& names);

// What WriteResultsAsEphemeris wrote.
struct TEphemerisWritten {
  std::size_t written = 0;  // the rows written
  std::size_t leftOut = 0;  // the rows not converted, left out
  std::string frameName;    // the message's REF_FRAME
  std::string timeSystem;   // and its TIME_SYSTEM
  bool stopped = false;     // `carryOn` stopped the writing: the message is not whole
};

// The rows walked between two calls of `carryOn`: a few milliseconds of work.
inline constexpr std::size_t kEphemerisRowsPerRun = 4096;

// Called after every run of rows with the count of rows walked so far (of
// the store's rows, converted or not); false stops the writing.
using TEphemerisCarryOn = std::function<bool(std::size_t rowsWalked)>;

// The message written to `writer`, line by line: the header, the segment's
// metadata (its START_TIME and STOP_TIME those of the first and the last
// converted row) and a line per converted row; the text is that of
// odm::WriteKvn or odm::WriteXml of ResultsAsEphemeris's message. The caller
// then ends it (TOemStreamWriter::Finish, whose failure is the sink's).
//
// A refusal is found on the way, the message partly written: the caller
// drops what the writer's sink took (a file replaced whole is abandoned), as
// it does when `carryOn` stops the writing.
std::variant<TEphemerisWritten, TEphemerisRefusal> WriteResultsAsEphemeris(const TTableStore& store,
                                                                           const TTableSettings& converted,
                                                                           const TEphemerisNames& names,
                                                                           odm::TOemStreamWriter& writer,
                                                                           const TEphemerisCarryOn& carryOn = {});

// The refusal in the window's words.
std::string RussianText(const TEphemerisRefusal& refusal, rows::EConversion conversion);

}  // namespace table
