#pragma once
// The frames and time scales of the orbit data messages as the table's
// conversions take them: which conversion a message's states go through
// (the one whose rows are in the message's frame), in which frame a
// conversion gives its results and by which name a message calls it, and the
// message's TIME_SYSTEM as the time scale the IAU rows read their dates in.
//
//   message frame   rows of        CCSDS name written
//   EME2000         J2000 (IAU)    EME2000
//   GCRF, ICRF      GCRS           GCRF
//   ITRFxxxx        ITRS           ITRF2020, or the realisation the message named
//   TEME            TEME           TEME
//   TOD             TOD            TOD
//   MOD             MOD            MOD
//
// The program's own frames (АСК, J2000 of its model, ГВСК, ГИСК), the
// elements, the intermediate frames CIRS and TIRS and the geodetic place
// have no name in a message: no row of theirs goes in or out of one.
//
// No Qt here.

#include "iau/ScaleDates.h"
#include "odm/FrameMapping.h"
#include "rows/Conversion.h"

#include <optional>
#include <string>
#include <string_view>

namespace table {

// The frame of a conversion's rows and of its results, as a message's; none
// where a message has no name for it.
std::optional<odm::EFrame> InputFrame(rows::EConversion conversion);
std::optional<odm::EFrame> ResultFrame(rows::EConversion conversion);

// The conversion a message's rows go through: `current` when it takes rows in
// `frame`, else the first of the table's list that does.
rows::EConversion ConversionForFrame(odm::EFrame frame, rows::EConversion current);

// The REF_FRAME a message of the frame is written with; `itrfRealisation`
// ("ITRF2014") is the ITRS's when a message named one, else ITRF2020.
std::string CcsdsFrameName(odm::EFrame frame, std::string_view itrfRealisation = {});

// The program's frames as the windows caption them: "J2000", "GCRS", ...
std::string_view FrameCaption(odm::EFrame frame);

// A message's TIME_SYSTEM as the rows' time scale, and back; the name a
// message writes ("UTC", "TT", ...).
iau::ETimeScale RowTimeScale(odm::ETimeScale scale);
odm::ETimeScale MessageTimeScale(iau::ETimeScale scale);
std::string_view TimeSystemName(odm::ETimeScale scale);

}  // namespace table
