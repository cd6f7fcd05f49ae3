#pragma once
// The command line of orbconv-batch.

#include "rows/EarthOrientationInput.h"
#include "rows/OdmConversion.h"
#include "rows/RowSettings.h"
#include "rows/TleFrames.h"
#include "rows/TleTimes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

// The row settings (rows/RowSettings.h: --date, --since-freeze,
// --earth-radius, the input modes, --output, --decimals, --keep-going,
// --failed-rows, the Earth orientation data made from `eop`), then what
// only the command line has.
struct TOptions : rows::TRowSettings {
  bool header = false;  // the first row of each file is a header, skipped
  bool names = false;   // the output starts with a row naming its columns
  // -o, --output-file: the results replace this file whole at the end of a
  // run; empty for standard output.
  std::string outputFile;
  unsigned jobs = 1;
  // --max-errors: the run stops at this failed row; 0 for no bound.
  std::uint64_t maxErrors = 0;
  std::vector<std::string> files;  // none, or "-", for standard input
  // Made into `earthOrientation` once per run (rows::LoadEarthOrientation).
  rows::TEarthOrientationOptions eop;
  bool timeScaleGiven = false;  // --time-scale was typed (the scale itself is `timeScale`)
  // tle-to-FRAME: the files hold element sets, propagated to `times`
  // (--since-epoch, or --from, --to and --step; each set's epoch without
  // them); `conversion` is then unused.
  std::optional<rows::ETleFrame> tleFrame;
  rows::TTleTimes times;

  // convert-odm: the orbit data messages of `files` converted to
  // `odmTarget` (--to-frame, --to-time-system); `conversion` is then unused.
  bool convertOdm = false;
  rows::TOdmTarget odmTarget;
  bool xml = false;      // --xml: the messages written as XML (else KVN)
  bool odmRows = false;  // --rows: the states as rows, not as messages
  // The header's CREATION_DATE (empty: the time of the run, UTC) and
  // ORIGINATOR of the messages written.
  std::string creationDate;
  std::string originator = "orbconv";
  // --output-dir: each message to its own file there, named as its input.
  std::string outputDir;

  // --to-oem: the result rows written as an OEM, in the frame of the
  // conversion's results by its standard's name.
  bool toOem = false;
  std::string oemFrame;
  std::string objectName, objectId;  // --object-name, --object-id
};

// ORIGINATOR when --originator is not given; OBJECT_ID when --object-id is
// not (the standard's word for an object without a designator).
inline constexpr const char* kDefaultOriginator = "orbconv";
inline constexpr const char* kUnknownObjectId = "UNKNOWN";

// The command that converts orbit data messages.
inline constexpr const char* kConvertOdmCommand = "convert-odm";

// The command that fetches the Earth orientation data (batch/EopUpdate.h).
inline constexpr const char* kEopUpdateCommand = "eop-update";

struct TCommandLine {
  enum class EAction { Run, Help, Version, UpdateEop, Error } action = EAction::Error;
  TOptions options;
  std::string error;  // for Error: what was wrong, one line
  // For UpdateEop: --url, the folder's address both files are fetched from;
  // empty when not given.
  std::string eopUrl;
};

// `args` without the program name. `cores` stands for --jobs 0.
TCommandLine ParseCommandLine(std::span<const std::string_view> args, unsigned cores);

// Largest --decimals accepted; more digits than this carry no information.
inline constexpr int kMaxDecimals = 100;
// Largest --jobs accepted.
inline constexpr unsigned kMaxJobs = rows::kMaxJobs;

}  // namespace batch
