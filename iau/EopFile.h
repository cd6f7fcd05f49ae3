#pragma once
// Readers of the IERS files of Earth orientation parameters.
//
//   finals2000A.all / finals.daily (IAU 2000A): fixed columns, one day a line,
//     Bulletin A values for every day and Bulletin B values for the past;
//     the B values are used where a line has them, as the IERS combined
//     series intends, the A values otherwise. Pole in arcsec, UT1 - UTC in s,
//     dX, dY in mas.
//   finals.all (IAU 1980): the same columns, but the celestial pole offsets
//     are dPsi, dEps of the 1980 nutation, which the IAU 2006/2000A chain
//     cannot use: they are not read, and dX = dY = 0.
//   EOP C04 (eopc04_14_IAU2000.62-now, 16 values a line, and
//     eopc04.1962-now of EOP 20 C04, 21 values a line with the hour):
//     values separated by blanks; pole and dX, dY in arcsec.
//
// Lines at the end of a finals file that carry a date but no values (the
// days past the predictions) end the data. Every other line that cannot be
// read, a date that does not match its MJD, a value beyond its physical
// range (iau/EopBounds.h), or a day that does not follow the one before is a
// TEopFileError naming the file, the line and the reason; so is a line or a
// text longer than any IERS file's (iau/EopLines.h), where the reading stops.
// The finals files' flags of Bulletin A tell the days that are predictions
// (TEopTable::FirstPredictedMjd).

#include "iau/EopTable.h"

#include <istream>
#include <string>

namespace iau {

enum class TEopFormat {
  Finals2000A,  // finals2000A.all, finals2000A.data, finals2000A.daily
  Finals1980,   // finals.all, finals.data, finals.daily
  C04,          // EOP 14 C04 or EOP 20 C04
};

// Reads the file at `path`. Throws TEopFileError when it cannot be opened or read.
TEopTable ReadEopFile(const std::string& path, TEopFormat format);

// Reads the text of a file; `source` names it in messages.
TEopTable ReadEop(std::istream& text, const std::string& source, TEopFormat format);

}  // namespace iau
