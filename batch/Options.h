#pragma once
// The command line of orbconv-batch.

#include "batch/Conversion.h"
#include "conversions/OrbitPanel.h"
#include "iau/EarthOrientation.h"
#include "iau/EopFile.h"
#include "matem/JulianDate.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace batch {

enum class EOutputFormat { Text, Csv, Tsv };

// How result numbers are written.
enum class EDecimals {
  Shortest,  // the shortest text that reads back to the same double
  Fixed,     // fixed point with `decimals` digits after the point
  Window,    // fixed point with the digits of the window's field for the column
};

// What a row that cannot be converted leaves in the output.
enum class EFailedRows {
  Skip,   // nothing
  Blank,  // its date and T columns as read, then empty values: output rows stay aligned with input rows
};

// The Earth orientation of the IAU conversions as the command line gives it:
// values for every row, or an IERS file, or nothing (zero assumed).
struct TEarthOrientationOptions {
  std::optional<double> dut1;  // --dut1, UT1 - UTC, s
  std::optional<double> xp;    // --xp, --yp: the pole, arcsec
  std::optional<double> yp;
  std::optional<double> dX;  // --dx, --dy: the celestial pole offsets, mas
  std::optional<double> dY;
  std::string file;                       // --eop
  std::optional<iau::TEopFormat> format;  // --eop-format; else told by the file's name

  bool ValuesGiven() const { return dut1 || xp || yp || dX || dY; }
  bool Given() const { return ValuesGiven() || !file.empty(); }
};

struct TOptions {
  EConversion conversion = EConversion::JulianDate;
  std::optional<matem::TCalendarTime> date;  // --date: one date for every row
  std::string dateText;                      // as typed, echoed in the output
  std::optional<double> sinceFreeze;         // --since-freeze, seconds
  double earthRadiusKm = 0.0;                // --earth-radius, as a fresh window's field
  conversions::TInputModes modes;
  bool header = false;  // the first row of each file is a header, skipped
  bool names = false;   // the output starts with a row naming its columns
  EOutputFormat output = EOutputFormat::Text;
  // -o, --output-file: the results replace this file whole at the end of a
  // run; empty for standard output.
  std::string outputFile;
  EDecimals decimalsMode = EDecimals::Shortest;
  int decimals = 0;
  bool keepGoing = true;
  EFailedRows failedRows = EFailedRows::Skip;
  unsigned jobs = 1;
  std::vector<std::string> files;  // none, or "-", for standard input
  TEarthOrientationOptions eop;
  // The data itself, made from `eop` once per run (LoadEarthOrientation,
  // batch/EarthOrientationOption.h) and shared by every thread's converter.
  iau::TEarthOrientation earthOrientation = iau::TEarthOrientation::Zero();
};

struct TCommandLine {
  enum class EAction { Run, Help, Version, Error } action = EAction::Error;
  TOptions options;
  std::string error;  // for Error: what was wrong, one line
};

// `args` without the program name. `cores` stands for --jobs 0.
TCommandLine ParseCommandLine(std::span<const std::string_view> args, unsigned cores);

// The columns a row of the conversion holds, as --help and the messages name
// them: "date" and "T" when they are columns, then the typed values.
std::vector<std::string> InputColumnNames(const TOptions& options);

// The typed values of a row besides date and time since freezing.
std::size_t TypedValueCount(const TOptions& options);

// Largest --decimals accepted; more digits than this carry no information.
inline constexpr int kMaxDecimals = 100;
// Largest --jobs accepted.
inline constexpr unsigned kMaxJobs = 1024;

}  // namespace batch
