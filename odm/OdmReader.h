#pragma once
// The reader of the orbit data messages OPM, OMM and OEM (CCSDS 502.0-B-2
// and B-3), in either form, KVN or XML (told by the text's first character).
// It gives the message as events, one block or one ephemeris line at a time,
// so an OEM of millions of lines reads in bounded memory; ReadMessage
// gathers the events into a TMessage.
//
// An XML combined message (`<ndm>`) holds one or more messages. A reader of
// one message refuses a second (as XmlElementOutOfPlace, at its element); a
// reader of several gives them one after another: the events of the first up
// to End, then NextMessage() and the events of the next, each message read
// in bounded memory as a message alone is. ReadMessages gathers them all.
//
// Each block's keywords are checked against the standard's: their order,
// the mandatory ones, the kind of each value and its unit (a unit other
// than the standard's is an error; a missing one is not). Comments are kept
// where they stand; a comment before a block's first keyword opens that
// block. Every error is a TOdmError with the file, the line and the keyword.
//
// No Qt here.

#include "odm/Message.h"
#include "odm/OdmError.h"
#include "odm/Schema.h"
#include "odm/Token.h"

#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace odm {

class TXmlLexer;

enum class EEvent {
  Header,             // block: the header
  Metadata,           // block: the metadata (of the next OEM segment)
  DataBlock,          // block: an OPM's or OMM's data block
  EphemerisComments,  // block: the comments before an OEM segment's first line
  State,              // state: an OEM ephemeris line
  Covariance,         // block: an OEM covariance matrix
  End,
};

struct TEvent {
  EEvent kind = EEvent::End;
  TBlock block;
  TOemState state;
};

// How many messages a reader takes from its text.
enum class EMessages {
  One,      // the text is one message (or a combined message of one)
  Several,  // a combined message may hold several
};

class TOdmReader {
public:
  // Reads as far as the first keyword to know the message and the form.
  TOdmReader(std::istream& in, std::string file, EMessages messages = EMessages::One);
  ~TOdmReader();

  // The message being read.
  EMessage Type() const { return type_; }
  bool IsXml() const { return xml_; }
  // XML: the attributes of the message's root element, as TMessage keeps
  // them; none in KVN.
  const std::optional<std::vector<TXmlAttribute>>& XmlAttributes() const { return xmlAttributes_; }
  // The combined message the messages stand in; none when the text is a
  // message alone.
  const std::optional<TCombined>& Combined() const;

  // The next event; End once the message is read (and after). The event is
  // the reader's, valid until the next call (the caller may move its texts
  // out): an ephemeris line's event is filled in place, keeping the room of
  // its texts from line to line.
  TEvent& Next();

  // A reader of several messages: reads what is left of the message, then
  // starts the next one (Type() and XmlAttributes() then tell of it) and
  // gives true; false at the end of the text, once all of it is read. A
  // reader of one message gives false.
  bool NextMessage();

  // The ephemeris lines' velocities given in the state events' values times
  // 10^`power` (3: m/s of the km/s written), each read once from its text as
  // text::ReadScaledNumber reads it, whatever its status; 0 (the default)
  // gives them as written. A text is refused as before, where
  // text::ReadWholeNumber refuses it; the texts are the same.
  void ScaleVelocities(int power) { velocityPower_ = power; }

private:
  enum class EPhase { Header, Metadata, Ephemeris, Covariance, AfterCovariance, Blocks };
  struct TOpen {
    const TBlockRules* rules = nullptr;
    TBlock block;
    int lastPlace = -1;
    bool open = false;
  };

  void Begin(TToken t);
  void Take(TToken& t);
  void TakeKeyword(TToken& t);
  void TakeBlockKeyword(TToken& t);
  void TakeCovariance(TToken& t);
  void TakeState(TToken& t);
  void TakeEnd(TToken& t);
  void Open(const TBlockRules& rules, int line);
  void Close(int line, EEvent kind);
  void Add(const TKeywordRules& rules, TToken& t);
  void CheckValue(const TKeywordRules& rules, const TToken& t) const;
  void FlushComments();
  void CheckContext(const TToken& t, const TBlockRules& rules) const;
  [[noreturn]] void Fail(EOdmError code, int line, std::string keyword = {}, std::string value = {},
                         std::string expected = {}) const;

  std::string file_;
  std::unique_ptr<TLexer> lexer_;
  const TXmlLexer* xmlLexer_ = nullptr;  // lexer_, when the text is XML
  EMessages messages_ = EMessages::One;
  EMessage type_ = EMessage::Opm;
  bool xml_ = false;
  std::optional<std::vector<TXmlAttribute>> xmlAttributes_;
  std::optional<TToken> first_;
  EPhase phase_ = EPhase::Header;
  std::size_t blockIndex_ = 0;  // OPM, OMM: the current block in BlocksOf(type_)
  TOpen current_;
  std::vector<TEntry> comments_;  // waiting for the block of the next keyword
  std::deque<TEvent> events_;
  // The token being read, and the ephemeris line's event: each filled in
  // place line after line. A state waits after the events_ before it.
  TToken token_;
  TEvent state_;
  bool statePending_ = false;
  TEvent given_;  // the event Next() gave last, from events_ or the end
  // XML: a block's element has opened and its first keyword is still to come.
  bool freshXmlBlock_ = false;
  bool segmentStates_ = false;  // OEM: the segment has had an ephemeris line
  bool ended_ = false;
  int velocityPower_ = 0;
};

// The whole message; TOdmError on the first error. A combined message of
// one message gives it, with the combined message in its `combined`; one of
// several is refused at the second message.
TMessage ReadMessage(std::istream& in, const std::string& file);
// From a file; TOdmError(CannotOpen) when it cannot be opened.
TMessage ReadMessageFile(const std::string& path);

// Every message of the text in order: the messages of a combined message,
// each with the combined message in its `combined`, or the one message the
// text is. TOdmError on the first error.
std::vector<TMessage> ReadMessages(std::istream& in, const std::string& file);
std::vector<TMessage> ReadMessagesFile(const std::string& path);

}  // namespace odm
