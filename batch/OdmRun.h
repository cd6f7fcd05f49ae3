#pragma once
// convert-odm: each orbit data message of the run's files converted to the
// target frame and time system by the row conversions
// (rows/OdmConversion.h) and written as the same kind of message (an OMM
// as an OPM) in KVN or XML, or as rows. An OEM is read by events and
// written line by line (odm/OemStreamWriter.h), in bounded memory.
//
// Where each goes: with one file, to standard output or to the file of -o;
// with --output-dir, each to a file of that folder named as its input with
// the extension of what is written (.opm, .oem, .xml); with --rows, every
// file's rows to the one output. Every file is written whole or not at all.

#include "batch/Options.h"
#include "batch/OutputFile.h"

#include <functional>
#include <string>
#include <string_view>

namespace batch {

struct TOdmRunOutcome {
  bool failed = false;  // some file could not be converted (said)
  bool outputFailed = false;
  unsigned notices = 0;  // rows/IauConverter.h's EIauNotice bits
};

// `say` takes the messages for standard error, one line each. `output` is
// standard output or the file of -o (committed by the caller); unused with
// --output-dir.
TOdmRunOutcome ConvertOdm(const TOptions& options, TOutputFile& output,
                          const std::function<void(std::string_view)>& say);

// The file of --output-dir for the input `path` and what is written.
std::string OdmOutputPath(const std::string& folder, const std::string& path, bool xml, bool ephemeris);

}  // namespace batch
