#pragma once
// --to-oem: the result rows of a conversion written as an OEM instead of as
// rows, through the streaming writer (odm/OemStreamWriter.h): one segment
// for the rows of a conversion, one per element set for tle-to-FRAME (a new
// set starts at a new catalogue number, or at a time not after the one
// before). Each segment's START_TIME and STOP_TIME are its first and last
// rows' dates; its lines wait on disk until it ends, so memory stays
// bounded. Positions are written as the rows give them (km), velocities in
// km/s.

#include "batch/Options.h"
#include "rows/RowText.h"
#include "rows/TleRows.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace odm {
class TOemStreamWriter;
}

namespace batch {

class TOemRows {
public:
  // `sets`: the element sets of tle-to-FRAME, in the order of their rows
  // (nullptr for a conversion of rows). `spoolFolder`: where a segment's
  // lines wait (the folder of -o; empty for the system's).
  TOemRows(const TOptions& options, std::function<bool(std::string_view)> sink, const std::vector<rows::TTleSet>* sets,
           std::string spoolFolder);
  ~TOemRows();

  // Whole result rows; false when one cannot be written as an ephemeris
  // line (Error() says why) or the writer failed.
  bool Write(std::string_view text);
  // Ends the message; false when the writer failed.
  bool Finish();
  const std::string& Error() const { return error_; }

private:
  bool Row(std::string_view line);
  void StartSegment(std::string_view number);

  const TOptions& options_;
  const std::vector<rows::TTleSet>* sets_;
  std::unique_ptr<odm::TOemStreamWriter> writer_;
  bool started_ = false;
  std::size_t nextSet_ = 0;
  std::string number_, lastEpoch_, epoch_;
  std::array<std::string, 6> texts_;
  rows::TRowTokens tokens_;
  std::string error_;
};

// A TLE's international designator ("98067A") as an OBJECT_ID
// ("1998-067A"); "UNKNOWN" for none.
std::string ObjectIdOfDesignator(std::string_view designator);

}  // namespace batch
