#pragma once
// An orbit data message as read: its header, its segments (one for an OPM
// and an OMM, one or more for an OEM) and, in each, the blocks of keywords
// with their comments in the order of the file. Every value is kept as its
// text and every unit as written, so that the message is written back
// unchanged; the reader has checked each value against its kind and unit.
//
// No Qt here.

#include "odm/Epoch.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odm {

enum class EMessage { Opm, Omm, Oem };

// The blocks of the three messages, in the order a message gives them.
enum class EBlock {
  Header,
  Metadata,
  StateVector,        // OPM
  MeanElements,       // OMM
  Keplerian,          // OPM
  Spacecraft,         // OPM, OMM
  TleParameters,      // OMM
  Covariance,         // OPM, OMM, OEM (one matrix)
  Maneuver,           // OPM, one block per maneuver
  UserDefined,        // OPM, OMM
  EphemerisComments,  // OEM: the comments before a segment's first ephemeris line
};

// A COMMENT (keyword "COMMENT", value its text) or KEYWORD = VALUE [UNIT].
struct TEntry {
  std::string keyword;
  std::string value;
  std::string unit;  // as written, without the brackets
  bool hasUnit = false;
  int line = 0;

  bool IsComment() const { return keyword == "COMMENT"; }
};

struct TBlock {
  EBlock kind = EBlock::Header;
  std::vector<TEntry> entries;
  int line = 0;  // where it starts

  // The first entry of `keyword`; nullptr when it is not given.
  const TEntry* Find(std::string_view keyword) const;
  // The value of `keyword`, "" when it is not given.
  std::string ValueOf(std::string_view keyword) const;
};

// One line of an OEM's ephemeris: the epoch and 6 or 9 numbers (km, km/s,
// km/s^2), their texts kept.
struct TOemState {
  std::string epochText;
  TJulianDate epoch;
  std::vector<std::string> texts;  // the numbers' texts, 6 or 9
  std::array<double, 9> values{};  // x y z vx vy vz [ax ay az]
  bool hasAcceleration = false;
  int line = 0;
  // XML: the `units` of each number's element as written ("" where it has
  // none); empty when the line gives no unit, as a KVN line never does.
  std::vector<std::string> units;
};

struct TSegment {
  TBlock metadata{EBlock::Metadata, {}, 0};
  // OPM and OMM: the data blocks in order.
  std::vector<TBlock> data;
  // OEM: the comments before the ephemeris lines, the lines, the covariance
  // matrices (each a Covariance block with EPOCH, COV_REF_FRAME and the 21
  // CX_X ... CZ_DOT_Z_DOT of the lower triangle).
  TBlock ephemerisComments{EBlock::EphemerisComments, {}, 0};
  std::vector<TOemState> states;
  std::vector<TBlock> covariances;

  // The first data block of `kind`; nullptr when there is none.
  const TBlock* FindBlock(EBlock kind) const;
};

// An attribute of an XML element as written: its name with its prefix
// (`xmlns:xsi`, `xsi:noNamespaceSchemaLocation`) and its value.
struct TXmlAttribute {
  std::string name;
  std::string value;

  bool operator==(const TXmlAttribute&) const = default;
};

// What an XML combined message (`<ndm>`) holds besides its messages: the
// attributes of its root and the COMMENT and MESSAGE_ID elements before the
// first message, in the order of the file.
struct TCombined {
  std::vector<TXmlAttribute> attributes;
  std::vector<TEntry> entries;
  int line = 0;  // of the ndm element
};

struct TMessage {
  EMessage type = EMessage::Opm;
  TBlock header{EBlock::Header, {}, 0};
  std::vector<TSegment> segments;
  // XML: the attributes of the message's root element in their order, `id`
  // and `version` among them (their values written from the message's type
  // and version), namespace declarations and schema locations as written.
  // None for a message read from KVN: it is written with the standard's.
  std::optional<std::vector<TXmlAttribute>> xmlAttributes;
  // The combined message the message was read in; WriteXml writes a message
  // read alone from a combined message of one inside it again.
  std::optional<TCombined> combined;
};

// "OPM", "OMM", "OEM".
const char* MessageName(EMessage type);

}  // namespace odm
