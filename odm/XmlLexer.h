#pragma once
// The XML form's elements as the tokens of the KVN form, read by expat:
// Debian's libexpat is a well-kept streaming parser that reports the line of
// each element and keeps only what a chunk of the text holds, so an
// ephemeris of a million states reads in bounded memory, and it refuses
// malformed XML with a reason and a line. Document type declarations are
// refused (no entity of a DTD is expanded).
//
// The root element (opm, omm or oem, its version in `version`; or each such
// element of a combined message's ndm) gives the version keyword, which
// carries the element's attributes; header, body, segment, metadata, data
// and the data blocks are structure; every other element is a keyword, its
// text the value and its `units` attribute the unit (USER_DEFINED's
// `parameter` attribute ends the keyword's name). An OEM's metadata and
// covarianceMatrix elements give the markers of the KVN form, and each of
// its stateVector elements one ephemeris line.
//
// A combined message's own attributes and its COMMENT and MESSAGE_ID
// elements, before its first message, are kept apart (Combined()). A lexer
// of one message refuses a second message in the ndm; a lexer of several
// gives an End token after each message, and the next message's tokens after
// it.
//
// No Qt here.

#include "odm/OdmError.h"
#include "odm/Token.h"

#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace odm {

class TXmlLexer : public TLexer {
public:
  // `prefix`: the text the caller has already taken from `in`, read first.
  TXmlLexer(std::istream& in, std::string file, std::string prefix = {}, bool severalMessages = false);
  ~TXmlLexer() override;
  TToken Next() override;

  // The combined message the messages stand in; none when the root is a
  // message. Complete once the first message's first token is given.
  const std::optional<TCombined>& Combined() const { return combined_; }

  // expat's callbacks.
  void Start(const char* name, const char** attributes);
  void End(const char* name);
  void Text(const char* text, int length);
  void Doctype();

private:
  struct TElement {
    std::string name;
    bool structural = false;
    std::string text;
    std::string unit;
    bool hasUnit = false;
    int line = 0;
  };
  int Line() const;
  void Fail(EOdmError code, std::string keyword = {}, std::string value = {});
  void Push(TToken token) { tokens_.push_back(std::move(token)); }
  void StartMessage(std::string_view tag, const char** attributes, int line);
  void EndCombinedEntry(const TElement& e);
  void PushComments(std::string_view text, int line, const std::string& context);
  // The value of `e` if KVN can hold it the same; fails otherwise.
  std::optional<std::string> KvnValue(const TElement& e);

  std::istream& in_;
  std::string file_;
  struct TParser;
  std::unique_ptr<TParser> parser_;
  std::deque<TToken> tokens_;
  std::vector<TElement> open_;
  std::optional<TOdmFault> fault_;
  bool oem_ = false;
  bool finished_ = false;
  bool messageSeen_ = false;
  bool severalMessages_ = false;
  std::optional<TCombined> combined_;
  std::string prefix_;
  TToken state_;  // an OEM stateVector being read
};

}  // namespace odm
