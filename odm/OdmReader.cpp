#include "odm/OdmReader.h"

#include "odm/KvnLexer.h"
#include "odm/OdmError.h"
#include "odm/XmlLexer.h"
#include "text/DecimalPoint.h"
#include "text/WholeNumber.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <utility>

namespace odm {

namespace {

// The columns of an ephemeris line after its epoch, and their units.
// The first velocity's field of an ephemeris line (the epoch is field 0).
constexpr std::size_t kFirstVelocityField = 4;
constexpr std::array<const char*, 9> kStateColumns = {"X",     "Y",      "Z",      "X_DOT", "Y_DOT",
                                                      "Z_DOT", "X_DDOT", "Y_DDOT", "Z_DDOT"};
constexpr std::array<const char*, 9> kStateUnits = {"km",   "km",      "km",      "km/s",   "km/s",
                                                    "km/s", "km/s**2", "km/s**2", "km/s**2"};
// The versions read.
constexpr std::array<const char*, 2> kVersions = {"2.0", "3.0"};

bool SameUnit(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool IsSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The keyword(s) of `place` in `rules`, "A or B" for alternatives.
std::string PlaceName(const TBlockRules& rules, int place) {
  std::string name;
  for (const TKeywordRules& k : rules.keywords) {
    if (k.place != place) continue;
    if (!name.empty()) name += " or ";
    name += k.name;
  }
  return name;
}

}  // namespace

TOdmReader::TOdmReader(std::istream& in, std::string file, EMessages messages)
    : file_(std::move(file)), messages_(messages) {
  // The blank text and byte order mark before the first character tell
  // nothing; they go to the lexer with it, so that lines count from the top.
  std::string prefix;
  int c = in.get();
  if (c == 0xEF) {  // a UTF-8 byte order mark
    prefix += static_cast<char>(c);
    for (int i = 0; i < 2 && (c = in.get()) != EOF; ++i) prefix += static_cast<char>(c);
    c = in.get();
  }
  while (c != EOF && IsSpace(c) && prefix.size() < kMaxLineBytes) {
    prefix += static_cast<char>(c);
    c = in.get();
  }
  if (in.bad()) Refuse(EOdmError::ReadError, file_, 0);
  if (c != EOF) prefix += static_cast<char>(c);
  xml_ = c == '<';
  if (xml_) {
    auto xml = std::make_unique<TXmlLexer>(in, file_, std::move(prefix), messages == EMessages::Several);
    xmlLexer_ = xml.get();
    lexer_ = std::move(xml);
  } else {
    lexer_ = std::make_unique<TKvnLexer>(in, file_, std::move(prefix));
  }
  Begin(lexer_->Next());
}

const std::optional<TCombined>& TOdmReader::Combined() const {
  static const std::optional<TCombined> kNone;
  return xmlLexer_ ? xmlLexer_->Combined() : kNone;
}

bool TOdmReader::NextMessage() {
  while (Next().kind != EEvent::End) {
  }
  if (messages_ != EMessages::Several) return false;
  TToken t = lexer_->Next();
  if (t.kind == EToken::End) return false;
  Begin(std::move(t));
  return true;
}

// Starts a message at its first token, its version keyword.
void TOdmReader::Begin(TToken t) {
  if (t.kind != EToken::Keyword) {
    std::string start = t.kind == EToken::End ? std::string() : t.keyword.empty() ? t.value : t.keyword;
    if (start.size() > 40) start = start.substr(0, 40) + "...";
    Fail(EOdmError::NotAMessage, t.line, {}, start);
  }
  if (t.keyword == "CCSDS_OPM_VERS")
    type_ = EMessage::Opm;
  else if (t.keyword == "CCSDS_OMM_VERS")
    type_ = EMessage::Omm;
  else if (t.keyword == "CCSDS_OEM_VERS")
    type_ = EMessage::Oem;
  else
    Fail(EOdmError::NotAMessage, t.line, {}, t.keyword);
  xmlAttributes_.reset();
  if (xml_) xmlAttributes_ = std::move(t.attributes);
  phase_ = type_ == EMessage::Oem ? EPhase::Header : EPhase::Blocks;
  blockIndex_ = 0;
  comments_.clear();
  events_.clear();
  statePending_ = false;
  freshXmlBlock_ = false;
  segmentStates_ = false;
  ended_ = false;
  Open(BlocksOf(type_)[0], t.line);
  first_ = std::move(t);
}

TOdmReader::~TOdmReader() = default;

void TOdmReader::Fail(EOdmError code, int line, std::string keyword, std::string value, std::string expected) const {
  Refuse(code, file_, line, std::move(keyword), std::move(value), std::move(expected));
}

TEvent& TOdmReader::Next() {
  while (events_.empty() && !statePending_ && !ended_) {
    if (first_) {
      token_ = std::move(*first_);
      first_.reset();
    } else {
      lexer_->NextInto(token_);
    }
    Take(token_);
  }
  if (!events_.empty()) {
    given_ = std::move(events_.front());
    events_.pop_front();
    return given_;
  }
  if (statePending_) {
    statePending_ = false;
    return state_;
  }
  given_ = TEvent{};
  return given_;
}

void TOdmReader::Open(const TBlockRules& rules, int line) {
  current_ = TOpen{&rules, TBlock{rules.kind, {}, line}, -1, true};
}

void TOdmReader::Close(int line, EEvent kind) {
  if (!current_.open) return;
  const TBlockRules& rules = *current_.rules;
  for (const TKeywordRules& k : rules.keywords) {
    if (!k.mandatory) continue;
    const bool given = std::any_of(current_.block.entries.begin(), current_.block.entries.end(), [&](const TEntry& e) {
      const TKeywordRules* s = FindKeyword(rules, e.keyword);
      return s && s->place == k.place;
    });
    if (!given) Fail(EOdmError::MissingKeyword, line, PlaceName(rules, k.place), rules.name);
  }
  current_.open = false;
  events_.push_back(TEvent{kind, std::move(current_.block), {}});
}

void TOdmReader::FlushComments() {
  for (TEntry& c : comments_) current_.block.entries.push_back(std::move(c));
  comments_.clear();
}

void TOdmReader::CheckContext(const TToken& t, const TBlockRules& rules) const {
  if (xml_ && t.context != rules.xmlTag) Fail(EOdmError::XmlElementOutOfPlace, t.line, t.keyword, t.context);
}

void TOdmReader::CheckValue(const TKeywordRules& rules, const TToken& t) const {
  if (t.value.empty()) Fail(EOdmError::EmptyValue, t.line, t.keyword);
  switch (rules.kind) {
    case EValue::Text: break;
    case EValue::Real:
      if (text::ReadWholeNumber(t.value).status != text::ENumberStatus::Ok)
        Fail(EOdmError::NotANumber, t.line, t.keyword, t.value);
      break;
    case EValue::Integer:
      if (!text::ReadWholeInteger(t.value)) Fail(EOdmError::NotAnInteger, t.line, t.keyword, t.value);
      break;
    case EValue::Epoch:
      if (!ReadEpoch(t.value)) Fail(EOdmError::NotAnEpoch, t.line, t.keyword, t.value);
      break;
    case EValue::Version:
      if (std::find_if(kVersions.begin(), kVersions.end(), [&](const char* v) { return t.value == v; }) ==
          kVersions.end())
        Fail(EOdmError::UnsupportedVersion, t.line, t.keyword, t.value);
      break;
  }
  const bool userDefined = std::string_view(rules.name) == kUserDefinedPrefix;
  if (t.hasUnit && !userDefined && *rules.unit == '\0') Fail(EOdmError::UnitNotWanted, t.line, t.keyword, t.unit);
  if (t.hasUnit && !userDefined && !SameUnit(t.unit, rules.unit))
    Fail(EOdmError::WrongUnit, t.line, t.keyword, t.unit, rules.unit);
}

void TOdmReader::Add(const TKeywordRules& rules, TToken& t) {
  CheckValue(rules, t);
  for (const TEntry& e : current_.block.entries)
    if (e.keyword == t.keyword) Fail(EOdmError::DuplicateKeyword, t.line, t.keyword);
  // Alternatives share a place: the second of them is out of place too.
  if (rules.place < current_.lastPlace ||
      (rules.place == current_.lastPlace && current_.rules->kind != EBlock::UserDefined))
    Fail(EOdmError::KeywordOutOfPlace, t.line, t.keyword, current_.rules->name);
  current_.lastPlace = rules.place;
  freshXmlBlock_ = false;
  FlushComments();
  current_.block.entries.push_back(
      TEntry{std::move(t.keyword), std::move(t.value), std::move(t.unit), t.hasUnit, t.line});
}

void TOdmReader::Take(TToken& t) {
  if (t.kind == EToken::End) return TakeEnd(t);
  if (t.kind == EToken::Comment) {
    TEntry comment{"COMMENT", std::move(t.value), {}, false, t.line};
    if (phase_ == EPhase::Ephemeris) {
      // After the ephemeris lines a comment waits for the block that follows
      // (a covariance matrix, the next segment's metadata); another line
      // after it is an error.
      if (segmentStates_)
        comments_.push_back(std::move(comment));
      else
        current_.block.entries.push_back(std::move(comment));
      return;
    }
    // In XML a comment belongs to the element it stands in; in KVN it waits
    // for the keyword after it, except in the OEM's blocks that markers open.
    const bool inCurrent = current_.open && !freshXmlBlock_ &&
                           (xml_ ? t.context == current_.rules->xmlTag
                                 : phase_ == EPhase::Metadata || (phase_ == EPhase::Header && type_ == EMessage::Oem));
    if (inCurrent) {
      FlushComments();
      current_.block.entries.push_back(std::move(comment));
    } else {
      comments_.push_back(std::move(comment));
    }
    return;
  }
  if (type_ != EMessage::Oem) {
    if (t.kind != EToken::Keyword) {
      if (t.kind == EToken::DataLine) Fail(EOdmError::NotKeywordValue, t.line, {}, t.value);
      if (t.kind == EToken::BlockStart) {
        freshXmlBlock_ = true;
        return;
      }
      Fail(EOdmError::MarkerOutOfPlace, t.line, t.keyword);
    }
    return TakeBlockKeyword(t);
  }
  // The OEM's phases.
  switch (phase_) {
    case EPhase::Header:
      if (t.kind == EToken::Keyword) return TakeBlockKeyword(t);
      if (t.kind == EToken::MetaStart) {
        Close(t.line, EEvent::Header);
        phase_ = EPhase::Metadata;
        return Open(BlocksOf(type_)[1], t.line);
      }
      break;
    case EPhase::Metadata:
      if (t.kind == EToken::Keyword) return TakeBlockKeyword(t);
      if (t.kind == EToken::MetaStop) {
        Close(t.line, EEvent::Metadata);
        phase_ = EPhase::Ephemeris;
        segmentStates_ = false;
        current_.block = TBlock{EBlock::EphemerisComments, {}, t.line};
        return;
      }
      break;
    case EPhase::Ephemeris:
      if (t.kind == EToken::DataLine) return TakeState(t);
      if (t.kind == EToken::CovarianceStart || t.kind == EToken::MetaStart) {
        if (!current_.block.entries.empty())
          events_.push_back(TEvent{EEvent::EphemerisComments, std::move(current_.block), {}});
        current_.block = TBlock{};
        if (t.kind == EToken::CovarianceStart) {
          phase_ = EPhase::Covariance;
          return;
        }
        phase_ = EPhase::Metadata;
        Open(BlocksOf(type_)[1], t.line);
        return FlushComments();
      }
      if (t.kind == EToken::Keyword) Fail(EOdmError::KeywordOutOfPlace, t.line, t.keyword, "the ephemeris lines");
      break;
    case EPhase::Covariance:
      if (t.kind == EToken::Keyword || t.kind == EToken::DataLine) return TakeCovariance(t);
      if (t.kind == EToken::CovarianceStop) {
        if (!current_.open) Fail(EOdmError::MissingKeyword, t.line, "EPOCH", "the covariance matrix");
        Close(t.line, EEvent::Covariance);
        phase_ = EPhase::AfterCovariance;
        return;
      }
      break;
    case EPhase::AfterCovariance:
      if (t.kind == EToken::CovarianceStart) {
        phase_ = EPhase::Covariance;
        return;
      }
      if (t.kind == EToken::MetaStart) {
        phase_ = EPhase::Metadata;
        Open(BlocksOf(type_)[1], t.line);
        return FlushComments();
      }
      if (t.kind == EToken::Keyword) Fail(EOdmError::KeywordOutOfPlace, t.line, t.keyword, "the covariance matrix");
      break;
    case EPhase::Blocks: break;
  }
  if (t.kind == EToken::DataLine) Fail(EOdmError::DataLineOutOfPlace, t.line, {}, t.value);
  if (t.kind == EToken::Keyword) Fail(EOdmError::KeywordOutOfPlace, t.line, t.keyword, current_.rules->name);
  Fail(EOdmError::MarkerOutOfPlace, t.line, t.keyword);
}

void TOdmReader::TakeBlockKeyword(TToken& t) {
  const auto blocks = BlocksOf(type_);
  if (type_ == EMessage::Oem) {
    // The header and the metadata are the OEM's keyword blocks; markers
    // bound them.
    const TBlockRules& rules = *current_.rules;
    if (const TKeywordRules* k = FindKeyword(rules, t.keyword)) {
      CheckContext(t, rules);
      return Add(*k, t);
    }
    for (const TBlockRules& other : blocks)
      if (&other != &rules && FindKeyword(other, t.keyword))
        Fail(EOdmError::KeywordOutOfPlace, t.line, t.keyword, rules.name);
    Fail(EOdmError::UnknownKeyword, t.line, t.keyword);
  }
  const TBlockRules& rules = *current_.rules;
  if (const TKeywordRules* k = FindKeyword(rules, t.keyword)) {
    // A repeated block starts again at its first keyword.
    const bool again = rules.repeated && k->place == 0 && current_.lastPlace >= 0;
    if (!again) {
      CheckContext(t, rules);
      return Add(*k, t);
    }
  }
  for (std::size_t j = blockIndex_ + (rules.repeated ? 0 : 1); j < blocks.size(); ++j) {
    const TKeywordRules* k = FindKeyword(blocks[j], t.keyword);
    if (!k) continue;
    if (j == blockIndex_ && k->place != 0) continue;
    // Every block passed over must be optional.
    for (std::size_t skipped = blockIndex_ + 1; skipped < j; ++skipped) {
      const TBlockRules& s = blocks[skipped];
      if (!s.optional) {
        const auto first =
            std::find_if(s.keywords.begin(), s.keywords.end(), [](const TKeywordRules& x) { return x.mandatory; });
        Fail(EOdmError::MissingKeyword, t.line, first->name, s.name);
      }
    }
    CheckContext(t, blocks[j]);
    Close(t.line, blockIndex_ == 0 ? EEvent::Header : blockIndex_ == 1 ? EEvent::Metadata : EEvent::DataBlock);
    blockIndex_ = j;
    Open(blocks[j], t.line);
    return Add(*k, t);
  }
  for (const TBlockRules& other : blocks)
    if (FindKeyword(other, t.keyword)) Fail(EOdmError::KeywordOutOfPlace, t.line, t.keyword, rules.name);
  Fail(EOdmError::UnknownKeyword, t.line, t.keyword);
}

void TOdmReader::TakeCovariance(TToken& t) {
  const TBlockRules& rules = *FindBlockRules(type_, EBlock::Covariance);
  if (t.kind == EToken::Keyword) {
    const TKeywordRules* k = FindKeyword(rules, t.keyword);
    if (!k) {
      for (const TBlockRules& other : BlocksOf(type_))
        if (FindKeyword(other, t.keyword)) Fail(EOdmError::KeywordOutOfPlace, t.line, t.keyword, rules.name);
      Fail(EOdmError::UnknownKeyword, t.line, t.keyword);
    }
    CheckContext(t, rules);
    if (k->place == 0) {
      Close(t.line, EEvent::Covariance);
      Open(rules, t.line);
    } else if (!current_.open) {
      Fail(EOdmError::MissingKeyword, t.line, "EPOCH", rules.name);
    }
    return Add(*k, t);
  }
  // A KVN row of the lower triangle: row n holds n values.
  if (!current_.open) Fail(EOdmError::MissingKeyword, t.line, "EPOCH", rules.name);
  int rows = 0, given = 0;
  for (const TEntry& e : current_.block.entries)
    if (e.keyword.starts_with("C") && e.keyword != "COV_REF_FRAME" && e.keyword != "COMMENT") ++given;
  while (rows * (rows + 1) / 2 < given) ++rows;
  const int wanted = rows + 1;
  if (rows >= 6) Fail(EOdmError::DataLineOutOfPlace, t.line, {}, t.value);
  if (static_cast<int>(t.fields.size()) != wanted)
    Fail(EOdmError::CovarianceRowCount, t.line, {}, std::to_string(t.fields.size()), std::to_string(wanted));
  // The keywords of the matrix after COV_REF_FRAME, in the order of the rows.
  const std::size_t firstValue = 2;
  for (int i = 0; i < wanted; ++i) {
    const TKeywordRules& k = rules.keywords[firstValue + static_cast<std::size_t>(given + i)];
    TToken value;
    value.kind = EToken::Keyword;
    value.line = t.line;
    value.keyword = k.name;
    value.value = t.fields[static_cast<std::size_t>(i)];
    Add(k, value);
  }
}

void TOdmReader::TakeState(TToken& t) {
  if (!comments_.empty())
    Fail(EOdmError::CommentOutOfPlace, comments_.front().line, "COMMENT", comments_.front().value);
  const std::size_t count = t.fields.size();
  if (count != 7 && count != 10) Fail(EOdmError::DataLineFieldCount, t.line, {}, std::to_string(count));
  bool unitsGiven = false;
  if (xml_) {
    for (std::size_t i = 0; i < count; ++i) {
      const char* name = i == 0 ? "EPOCH" : kStateColumns[i - 1];
      if (t.fieldNames[i] != name) Fail(EOdmError::XmlElementOutOfPlace, t.line, t.fieldNames[i], "stateVector");
      if (!t.fieldHasUnit[i]) continue;
      if (i == 0) Fail(EOdmError::UnitNotWanted, t.line, name, t.fieldUnits[i]);
      if (!SameUnit(t.fieldUnits[i], kStateUnits[i - 1]))
        Fail(EOdmError::WrongUnit, t.line, name, t.fieldUnits[i], kStateUnits[i - 1]);
      unitsGiven = true;
    }
  }
  if (!segmentStates_ && !current_.block.entries.empty())
    events_.push_back(TEvent{EEvent::EphemerisComments, std::move(current_.block), {}});
  current_.block = TBlock{EBlock::EphemerisComments, {}, t.line};
  segmentStates_ = true;
  // The texts are swapped, not moved, so that both the token's and the
  // event's keep their room for the next line.
  state_.kind = EEvent::State;
  state_.block.entries.clear();
  TOemState& s = state_.state;
  s.line = t.line;
  const auto epoch = ReadEpoch(t.fields[0]);
  if (!epoch) Fail(EOdmError::NotAnEpoch, t.line, "EPOCH", t.fields[0]);
  s.epoch = *epoch;
  s.epochText.swap(t.fields[0]);
  s.hasAcceleration = count == 10;
  s.values = {};
  s.texts.resize(count - 1);
  s.units.clear();
  if (unitsGiven) s.units.resize(count - 1);
  for (std::size_t i = 1; i < count; ++i) {
    const bool scaled = velocityPower_ != 0 && i >= kFirstVelocityField && i < kFirstVelocityField + 3;
    double value = 0;
    if (!scaled || !text::ReadScaledPlainDecimal(t.fields[i], velocityPower_, value)) {
      // A plain decimal read scaled is a number as it stands too; any other
      // text is checked as written, and its scaled value read apart.
      const text::TNumber n = text::ReadWholeNumber(t.fields[i]);
      if (n.status != text::ENumberStatus::Ok) Fail(EOdmError::NotANumber, t.line, kStateColumns[i - 1], t.fields[i]);
      value = scaled ? text::ReadScaledNumber(t.fields[i], velocityPower_).value : n.value;
    }
    s.values[i - 1] = value;
    s.texts[i - 1].swap(t.fields[i]);
    if (unitsGiven) s.units[i - 1].swap(t.fieldUnits[i]);
  }
  statePending_ = true;
}

void TOdmReader::TakeEnd(TToken& t) {
  ended_ = true;
  if (type_ == EMessage::Oem) {
    switch (phase_) {
      case EPhase::Header: Fail(EOdmError::NoSegment, t.line);
      case EPhase::Metadata: Fail(EOdmError::MissingKeyword, t.line, "META_STOP", "the metadata");
      case EPhase::Covariance: Fail(EOdmError::MissingKeyword, t.line, "COVARIANCE_STOP", "the covariance matrix");
      case EPhase::Ephemeris:
        if (!current_.block.entries.empty())
          events_.push_back(TEvent{EEvent::EphemerisComments, std::move(current_.block), {}});
        break;
      default: break;
    }
    // Comments after the last block: kept in it (KVN only; XML ones are placed).
    if (!comments_.empty())
      Fail(EOdmError::CommentOutOfPlace, comments_.back().line, "COMMENT", comments_.back().value);
    return;
  }
  const auto blocks = BlocksOf(type_);
  for (std::size_t j = blockIndex_ + 1; j < blocks.size(); ++j)
    if (!blocks[j].optional) {
      const auto first = std::find_if(blocks[j].keywords.begin(), blocks[j].keywords.end(),
                                      [](const TKeywordRules& x) { return x.mandatory; });
      Fail(EOdmError::MissingKeyword, t.line, first->name, blocks[j].name);
    }
  FlushComments();
  Close(t.line, blockIndex_ == 0 ? EEvent::Header : blockIndex_ == 1 ? EEvent::Metadata : EEvent::DataBlock);
}

namespace {

// The events of the reader's message, up to its End, gathered.
TMessage Gather(TOdmReader& reader) {
  TMessage m;
  m.type = reader.Type();
  m.xmlAttributes = reader.XmlAttributes();
  m.combined = reader.Combined();
  for (TEvent* event = &reader.Next(); event->kind != EEvent::End; event = &reader.Next()) {
    TEvent& e = *event;
    switch (e.kind) {
      case EEvent::Header: m.header = std::move(e.block); break;
      case EEvent::Metadata:
        m.segments.emplace_back();
        m.segments.back().metadata = std::move(e.block);
        break;
      case EEvent::DataBlock: m.segments.back().data.push_back(std::move(e.block)); break;
      case EEvent::EphemerisComments: m.segments.back().ephemerisComments = std::move(e.block); break;
      case EEvent::State: m.segments.back().states.push_back(std::move(e.state)); break;
      case EEvent::Covariance: m.segments.back().covariances.push_back(std::move(e.block)); break;
      case EEvent::End: break;
    }
  }
  return m;
}

std::ifstream OpenFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Refuse(EOdmError::CannotOpen, path, 0);
  return in;
}

}  // namespace

TMessage ReadMessage(std::istream& in, const std::string& file) {
  TOdmReader reader(in, file);
  return Gather(reader);
}

TMessage ReadMessageFile(const std::string& path) {
  std::ifstream in = OpenFile(path);
  return ReadMessage(in, path);
}

std::vector<TMessage> ReadMessages(std::istream& in, const std::string& file) {
  TOdmReader reader(in, file, EMessages::Several);
  std::vector<TMessage> messages;
  do {
    messages.push_back(Gather(reader));
  } while (reader.NextMessage());
  return messages;
}

std::vector<TMessage> ReadMessagesFile(const std::string& path) {
  std::ifstream in = OpenFile(path);
  return ReadMessages(in, path);
}

}  // namespace odm
