#include "odm/XmlLexer.h"

#include "odm/KvnLexer.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>
#include <utility>

namespace odm {

namespace {

constexpr std::size_t kChunkBytes = 1 << 16;

// The data blocks' elements.
constexpr std::array<std::string_view, 8> kBlockTags = {
    "stateVector",        "keplerianElements",     "spacecraftParameters", "covarianceMatrix",
    "maneuverParameters", "userDefinedParameters", "meanElements",         "tleParameters",
};

bool IsBlockTag(std::string_view name) {
  for (std::string_view t : kBlockTags)
    if (t == name) return true;
  return false;
}

// The element `name` may stand in `parent` as structure.
bool StructureFits(std::string_view name, std::string_view parent) {
  if (name == "header" || name == "body") return parent == "opm" || parent == "omm" || parent == "oem";
  if (name == "segment") return parent == "body";
  if (name == "metadata" || name == "data") return parent == "segment";
  return IsBlockTag(name) && parent == "data";
}

bool IsStructure(std::string_view name) {
  return name == "header" || name == "body" || name == "segment" || name == "metadata" || name == "data" ||
         IsBlockTag(name);
}

std::string_view Trimmed(std::string_view s) {
  constexpr std::string_view kBlanks = " \t\r\n";
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kBlanks) - first + 1);
}

TToken Marker(EToken kind, int line, const char* name) {
  TToken t;
  t.kind = kind;
  t.line = line;
  t.keyword = name;
  return t;
}

const char* Attribute(const char** attributes, const char* name) {
  for (int i = 0; attributes[i]; i += 2)
    if (std::strcmp(attributes[i], name) == 0) return attributes[i + 1];
  return nullptr;
}

// Every attribute, in the order of the start tag (expat, without namespace
// processing, gives the declarations xmlns:... among them as written).
std::vector<TXmlAttribute> AttributesOf(const char** attributes) {
  std::vector<TXmlAttribute> all;
  for (int i = 0; attributes[i]; i += 2) all.push_back({attributes[i], attributes[i + 1]});
  return all;
}

}  // namespace

struct TXmlLexer::TParser {
  XML_Parser parser = nullptr;
  ~TParser() {
    if (parser) XML_ParserFree(parser);
  }
};

TXmlLexer::TXmlLexer(std::istream& in, std::string file, std::string prefix, bool severalMessages)
    : in_(in),
      file_(std::move(file)),
      parser_(std::make_unique<TParser>()),
      severalMessages_(severalMessages),
      prefix_(std::move(prefix)) {
  XML_Parser p = XML_ParserCreate("UTF-8");
  parser_->parser = p;
  XML_SetUserData(p, this);
  XML_SetElementHandler(
      p,
      [](void* self, const XML_Char* name, const XML_Char** attributes) {
        static_cast<TXmlLexer*>(self)->Start(name, attributes);
      },
      [](void* self, const XML_Char* name) { static_cast<TXmlLexer*>(self)->End(name); });
  XML_SetCharacterDataHandler(p, [](void* self, const XML_Char* text, int length) {
    static_cast<TXmlLexer*>(self)->Text(text, length);
  });
  XML_SetStartDoctypeDeclHandler(p, [](void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<TXmlLexer*>(self)->Doctype();
  });
}

TXmlLexer::~TXmlLexer() = default;

int TXmlLexer::Line() const { return static_cast<int>(XML_GetCurrentLineNumber(parser_->parser)); }

void TXmlLexer::Fail(EOdmError code, std::string keyword, std::string value) {
  if (fault_) return;
  fault_ = TOdmFault{code, file_, Line(), std::move(keyword), std::move(value), {}};
  XML_StopParser(parser_->parser, XML_FALSE);
}

void TXmlLexer::Doctype() { Fail(EOdmError::XmlDoctype); }

void TXmlLexer::StartMessage(std::string_view tag, const char** attributes, int line) {
  if (tag != "opm" && tag != "omm" && tag != "oem")
    return Fail(EOdmError::NotAMessage, {}, "<" + std::string(tag) + ">");
  if (messageSeen_ && !severalMessages_) return Fail(EOdmError::XmlElementOutOfPlace, std::string(tag), "ndm");
  messageSeen_ = true;
  oem_ = tag == "oem";
  TToken version;
  version.kind = EToken::Keyword;
  version.line = line;
  version.keyword = tag == "opm" ? "CCSDS_OPM_VERS" : tag == "omm" ? "CCSDS_OMM_VERS" : "CCSDS_OEM_VERS";
  const char* v = Attribute(attributes, "version");
  version.value = v ? v : "";
  version.context = "header";
  version.attributes = AttributesOf(attributes);
  Push(std::move(version));
  open_.push_back({std::string(tag), true, {}, {}, false, line});
}

void TXmlLexer::Start(const char* name, const char** attributes) {
  if (fault_) return;
  const std::string_view tag = name;
  const int line = Line();
  if (open_.empty() && tag == "ndm") {
    combined_ = TCombined{AttributesOf(attributes), {}, line};
    open_.push_back({std::string(tag), true, {}, {}, false, line});
    return;
  }
  const bool inNdm = open_.size() == 1 && open_.front().name == "ndm";
  if (inNdm && (tag == "COMMENT" || tag == "MESSAGE_ID")) {
    // The combined message's own elements come before its messages.
    if (messageSeen_) return Fail(EOdmError::XmlElementOutOfPlace, std::string(tag), "ndm");
    TElement element{std::string(tag), false, {}, {}, false, line};
    if (const char* unit = Attribute(attributes, "units")) return Fail(EOdmError::UnitNotWanted, element.name, unit);
    open_.push_back(std::move(element));
    return;
  }
  if (open_.empty() || inNdm) return StartMessage(tag, attributes, line);
  TElement& parent = open_.back();
  if (!parent.structural) return Fail(EOdmError::XmlElementOutOfPlace, std::string(tag), parent.name);
  TElement element{std::string(tag), IsStructure(tag), {}, {}, false, line};
  if (element.structural) {
    if (!StructureFits(tag, parent.name)) return Fail(EOdmError::XmlElementOutOfPlace, std::string(tag), parent.name);
    if (!oem_ && tag != "body" && tag != "segment" && tag != "data")
      Push(Marker(EToken::BlockStart, line, element.name.c_str()));
    if (oem_ && tag == "metadata") Push(Marker(EToken::MetaStart, line, "META_START"));
    if (oem_ && tag == "covarianceMatrix") Push(Marker(EToken::CovarianceStart, line, "COVARIANCE_START"));
    if (oem_ && tag == "stateVector") {
      state_ = TToken{};
      state_.kind = EToken::DataLine;
      state_.line = line;
    }
  } else {
    if (parent.name == "ndm" || parent.name == "opm" || parent.name == "omm" || parent.name == "oem" ||
        parent.name == "body" || parent.name == "segment")
      return Fail(EOdmError::XmlElementOutOfPlace, std::string(tag), parent.name);
    if (const char* unit = Attribute(attributes, "units")) {
      element.unit = unit;
      element.hasUnit = true;
      // Any unit (a user-defined parameter takes any) must be one KVN's
      // brackets hold the same.
      const bool kvnHolds = element.unit.find('[') == std::string::npos &&
                            Trimmed(element.unit).size() == element.unit.size() &&
                            std::none_of(element.unit.begin(), element.unit.end(),
                                         [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == '\x7F'; });
      if (!kvnHolds)
        return Fail(EOdmError::XmlSyntax, std::string(tag),
                    "the units \"" + element.unit + "\" of <" + std::string(tag) + ">, which KVN cannot hold the same");
    }
    if (tag == "USER_DEFINED") {
      const std::string parameter = Attribute(attributes, "parameter") ? Attribute(attributes, "parameter") : "";
      // The name must be one KVN can write as a keyword.
      const bool keyword = !parameter.empty() &&
                           parameter.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
      if (!keyword) return Fail(EOdmError::UnknownKeyword, "USER_DEFINED_" + parameter);
      element.name = "USER_DEFINED_" + parameter;
    }
  }
  open_.push_back(std::move(element));
}

void TXmlLexer::Text(const char* text, int length) {
  if (fault_ || open_.empty()) return;
  TElement& e = open_.back();
  if (e.structural) {
    if (!Trimmed(std::string_view(text, static_cast<std::size_t>(length))).empty())
      Fail(EOdmError::XmlSyntax, {},
           "text \"" + std::string(Trimmed(std::string_view(text, length))) + "\" in <" + e.name +
               ">, which holds elements only");
    return;
  }
  if (e.text.size() + static_cast<std::size_t>(length) > kMaxLineBytes)
    return Fail(EOdmError::LineTooLong, e.name, std::to_string(kMaxLineBytes));
  e.text.append(text, static_cast<std::size_t>(length));
}

void TXmlLexer::PushComments(std::string_view text, int line, const std::string& context) {
  // A comment over several lines is several comments, as KVN writes them.
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n");
    TToken t;
    t.kind = EToken::Comment;
    t.line = line++;
    t.context = context;
    t.keyword = "COMMENT";
    t.value = Trimmed(text.substr(0, end));
    if (combined_ && context == "ndm")
      combined_->entries.push_back(TEntry{"COMMENT", std::move(t.value), {}, false, t.line});
    else
      Push(std::move(t));
    if (end == std::string_view::npos) return;
    text.remove_prefix(end + 1);
  }
}

std::optional<std::string> TXmlLexer::KvnValue(const TElement& e) {
  std::string value(Trimmed(e.text));
  // Text KVN holds too: no control character (XML itself takes DEL and tabs only).
  if (value.find('\x7F') != std::string::npos) {
    Fail(EOdmError::XmlSyntax, e.name, "a control character in the value of <" + e.name + ">");
    return std::nullopt;
  }
  if (e.name == "COMMENT") return value;
  // A value KVN could not hold the same.
  if (value.find_first_of("\r\n") != std::string::npos) {
    Fail(EOdmError::XmlSyntax, e.name, "the value of <" + e.name + "> runs over several lines");
    return std::nullopt;
  }
  if (!value.empty() && value.back() == ']' && value.find('[') != std::string::npos) {
    Fail(EOdmError::XmlSyntax, e.name, "the value of <" + e.name + "> ends in [...], which KVN reads as a unit");
    return std::nullopt;
  }
  return value;
}

void TXmlLexer::EndCombinedEntry(const TElement& e) {
  const std::optional<std::string> value = KvnValue(e);
  if (!value) return;
  if (e.name == "COMMENT") return PushComments(*value, e.line, "ndm");
  for (const TEntry& given : combined_->entries)
    if (given.keyword == e.name) return Fail(EOdmError::DuplicateKeyword, e.name);
  if (value->empty()) return Fail(EOdmError::EmptyValue, e.name);
  combined_->entries.push_back(TEntry{e.name, *value, {}, false, e.line});
}

void TXmlLexer::End(const char*) {
  if (fault_ || open_.empty()) return;
  TElement e = std::move(open_.back());
  open_.pop_back();
  if (open_.empty()) {
    finished_ = true;
    if (severalMessages_ && e.name != "ndm") Push(Marker(EToken::End, Line(), ""));
    return;
  }
  const std::string& parent = open_.back().name;
  if (parent == "ndm") {
    if (!e.structural) return EndCombinedEntry(e);
    if (severalMessages_) Push(Marker(EToken::End, Line(), ""));
    return;
  }
  if (e.structural) {
    if (oem_ && e.name == "metadata") Push(Marker(EToken::MetaStop, Line(), "META_STOP"));
    if (oem_ && e.name == "covarianceMatrix") Push(Marker(EToken::CovarianceStop, Line(), "COVARIANCE_STOP"));
    if (oem_ && e.name == "stateVector") Push(std::move(state_));
    return;
  }
  if (oem_ && parent == "stateVector") {
    const std::string value(Trimmed(e.text));
    if (e.name == "COMMENT") return Fail(EOdmError::XmlElementOutOfPlace, e.name, parent);
    state_.fields.push_back(value);
    state_.fieldNames.push_back(e.name);
    state_.fieldUnits.push_back(e.unit);
    state_.fieldHasUnit.push_back(e.hasUnit);
    if (!state_.value.empty()) state_.value += ' ';
    state_.value += value;
    return;
  }
  const std::optional<std::string> value = KvnValue(e);
  if (!value) return;
  if (e.name == "COMMENT") return PushComments(*value, e.line, parent);
  TToken t;
  t.line = e.line;
  t.context = parent;
  t.keyword = e.name;
  t.value = *value;
  t.kind = EToken::Keyword;
  t.unit = e.unit;
  t.hasUnit = e.hasUnit;
  Push(std::move(t));
}

TToken TXmlLexer::Next() {
  std::array<char, kChunkBytes> chunk;
  if (!prefix_.empty()) {
    if (XML_Parse(parser_->parser, prefix_.data(), static_cast<int>(prefix_.size()), XML_FALSE) == XML_STATUS_ERROR &&
        !fault_)
      fault_ =
          TOdmFault{EOdmError::XmlSyntax, file_, Line(), {}, XML_ErrorString(XML_GetErrorCode(parser_->parser)), {}};
    prefix_.clear();
  }
  while (tokens_.empty() && !fault_) {
    if (!in_) {
      if (!finished_) {
        if (XML_Parse(parser_->parser, nullptr, 0, XML_TRUE) == XML_STATUS_ERROR && !fault_)
          fault_ = TOdmFault{
              EOdmError::XmlSyntax, file_, Line(), {}, XML_ErrorString(XML_GetErrorCode(parser_->parser)), {}};
        if (!fault_ && !finished_) fault_ = TOdmFault{EOdmError::XmlSyntax, file_, Line(), {}, "no root element", {}};
      }
      break;
    }
    in_.read(chunk.data(), chunk.size());
    if (in_.bad()) Refuse(EOdmError::ReadError, file_, 0);
    const auto got = static_cast<int>(in_.gcount());
    const bool last = !in_;
    if (XML_Parse(parser_->parser, chunk.data(), got, last ? XML_TRUE : XML_FALSE) == XML_STATUS_ERROR && !fault_)
      fault_ =
          TOdmFault{EOdmError::XmlSyntax, file_, Line(), {}, XML_ErrorString(XML_GetErrorCode(parser_->parser)), {}};
    if (last && !fault_ && !finished_)
      fault_ = TOdmFault{EOdmError::XmlSyntax, file_, Line(), {}, "no root element", {}};
    if (last) finished_ = true;
  }
  if (!tokens_.empty()) {
    TToken t = std::move(tokens_.front());
    tokens_.pop_front();
    return t;
  }
  if (fault_) throw TOdmError(*fault_);
  TToken end;
  end.line = Line();
  return end;
}

}  // namespace odm
