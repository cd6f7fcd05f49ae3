#pragma once
// What the two forms of a message give the parser: keywords with their
// values and units, comments, the markers of an OEM's blocks and its
// ephemeris lines. The KVN lexer makes them from lines, the XML lexer from
// elements, so that both forms go through one parser and give the same
// errors.
//
// No Qt here.

#include "odm/Message.h"

#include <string>
#include <vector>

namespace odm {

enum class EToken {
  Keyword,
  Comment,
  MetaStart,
  MetaStop,
  CovarianceStart,
  CovarianceStop,
  BlockStart,  // XML, OPM and OMM: a block's element opens (keyword: its tag)
  DataLine,    // an ephemeris line (KVN or an XML stateVector) or a row of a KVN covariance matrix
  End,         // the end of the text; for a lexer of several messages, also of each message
};

struct TToken {
  EToken kind = EToken::End;
  int line = 0;
  std::string keyword;  // Keyword; for a marker, its name
  std::string value;    // Keyword's value, Comment's text, DataLine's whole line
  std::string unit;
  bool hasUnit = false;
  // XML: the element the keyword was read in ("" in KVN, where the keyword
  // alone says its block).
  std::string context;
  std::vector<std::string> fields;      // DataLine: the epoch (if any) and the numbers' texts
  std::vector<std::string> fieldUnits;  // XML stateVector: the units given, "" where none
  std::vector<std::string> fieldNames;  // XML stateVector: the elements' names
  std::vector<bool> fieldHasUnit;       // XML stateVector: the element has a `units` attribute
  // XML, the version keyword: the attributes of the message's root element.
  std::vector<TXmlAttribute> attributes;
};

class TLexer {
public:
  virtual ~TLexer() = default;
  // The next token; End at the end of the text (and after it).
  virtual TToken Next() = 0;
  // The same into `t`, which the caller keeps from token to token: a lexer
  // that fills its texts in place (KVN) then makes no allocation for each of
  // millions of ephemeris lines.
  virtual void NextInto(TToken& t) { t = Next(); }
};

}  // namespace odm
