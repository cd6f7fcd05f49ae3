#include "odm/OdmWriter.h"

#include "odm/Schema.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace odm {

namespace {

// The column the KVN values start in is past the longest keyword of the
// standard (INTERPOLATION_DEGREE).
constexpr std::size_t kKeywordWidth = 20;
constexpr std::array<const char*, 9> kStateElements = {"X",     "Y",      "Z",      "X_DOT", "Y_DOT",
                                                       "Z_DOT", "X_DDOT", "Y_DDOT", "Z_DDOT"};

bool IsCovarianceValue(const TEntry& e) {
  return e.keyword.starts_with("C") && e.keyword != "COMMENT" && e.keyword != "COV_REF_FRAME";
}

class TKvn {
public:
  void Entry(const TEntry& e) {
    if (e.IsComment()) {
      text_ += e.value.empty() ? "COMMENT\n" : "COMMENT " + e.value + "\n";
      return;
    }
    text_ += e.keyword;
    if (e.keyword.size() < kKeywordWidth) text_.append(kKeywordWidth - e.keyword.size(), ' ');
    text_ += " = " + e.value;
    if (e.hasUnit) text_ += " [" + e.unit + "]";
    text_ += '\n';
  }
  void Block(const TBlock& b) {
    Separate();
    for (const TEntry& e : b.entries) Entry(e);
  }
  void Line(std::string_view line) { (text_ += line) += '\n'; }
  // One blank line between blocks.
  void Separate() {
    if (!text_.empty() && !text_.ends_with("\n\n")) text_ += '\n';
  }
  std::string& Text() { return text_; }

private:
  std::string text_;
};

void WriteCovarianceKvn(TKvn& out, const TBlock& matrix) {
  std::string row;
  int inRow = 0, rowLength = 1;
  for (const TEntry& e : matrix.entries) {
    if (!IsCovarianceValue(e)) {
      out.Entry(e);
      continue;
    }
    if (inRow > 0) row += ' ';
    row += e.value;
    if (++inRow == rowLength) {
      out.Line(row);
      row.clear();
      inRow = 0;
      ++rowLength;
    }
  }
  if (!row.empty()) out.Line(row);
}

std::string Escaped(std::string_view s) {
  std::string r;
  for (char c : s) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default: r += c;
    }
  }
  return r;
}

// ` name="value"`: the blanks XML would turn into spaces in an attribute's
// value (tab, line feed, carriage return) written as references, so that the
// value reads back as it was read.
std::string Attribute(std::string_view name, std::string_view value) {
  std::string r = " " + std::string(name) + "=\"";
  for (char c : value) {
    switch (c) {
      case '\t': r += "&#9;"; break;
      case '\n': r += "&#10;"; break;
      case '\r': r += "&#13;"; break;
      default: r += Escaped(std::string_view(&c, 1));
    }
  }
  return r + "\"";
}

class TXml {
public:
  void Open(std::string_view tag, int depth, std::string_view attributes = {}) {
    Indent(depth);
    text_ += "<" + std::string(tag) + std::string(attributes) + ">\n";
  }
  void Close(std::string_view tag, int depth) {
    Indent(depth);
    text_ += "</" + std::string(tag) + ">\n";
  }
  void Leaf(std::string_view tag, std::string_view value, int depth, std::string_view attributes = {}) {
    Indent(depth);
    text_ += "<" + std::string(tag) + std::string(attributes) + ">" + Escaped(value) + "</" + std::string(tag) + ">\n";
  }
  void Entry(const TEntry& e, int depth) {
    if (e.IsComment()) return Leaf("COMMENT", e.value, depth);
    const std::string units = e.hasUnit ? Attribute("units", e.unit) : "";
    if (e.keyword.starts_with(kUserDefinedPrefix))
      return Leaf("USER_DEFINED", e.value, depth,
                  Attribute("parameter", e.keyword.substr(kUserDefinedPrefix.size())) + units);
    Leaf(e.keyword, e.value, depth, units);
  }
  void Block(std::string_view tag, const TBlock& b, int depth) {
    Open(tag, depth);
    for (const TEntry& e : b.entries) Entry(e, depth + 1);
    Close(tag, depth);
  }
  std::string& Text() { return text_; }

private:
  void Indent(int depth) { text_.append(static_cast<std::size_t>(depth) * 2, ' '); }
  std::string text_;
};

const char* XmlTag(EMessage type, EBlock kind) {
  const TBlockRules* rules = FindBlockRules(type, kind);
  return rules ? rules->xmlTag : "";
}

}  // namespace

std::string WriteKvn(const TMessage& m) {
  TKvn out;
  out.Block(m.header);
  for (const TSegment& s : m.segments) {
    if (m.type != EMessage::Oem) {
      out.Block(s.metadata);
      for (const TBlock& b : s.data) out.Block(b);
      continue;
    }
    out.Separate();
    out.Line("META_START");
    for (const TEntry& e : s.metadata.entries) out.Entry(e);
    out.Line("META_STOP");
    out.Separate();
    for (const TEntry& e : s.ephemerisComments.entries) out.Entry(e);
    for (const TOemState& state : s.states) {
      std::string line = state.epochText;
      for (const std::string& t : state.texts) (line += ' ') += t;
      out.Line(line);
    }
    if (!s.covariances.empty()) {
      out.Separate();
      out.Line("COVARIANCE_START");
      for (const TBlock& c : s.covariances) WriteCovarianceKvn(out, c);
      out.Line("COVARIANCE_STOP");
    }
  }
  return std::move(out.Text());
}

namespace {

// The XML declaration every written text starts with.
constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// The root attributes of a message the standard's examples give; a message
// read from XML keeps its own.
std::vector<TXmlAttribute> StandardAttributes(std::string_view version) {
  return {{"xmlns:xsi", std::string(kXmlSchemaInstance)},
          {"xsi:noNamespaceSchemaLocation", std::string(SchemaLocation(version))},
          {"id", ""},
          {"version", ""}};
}

std::string VersionOf(const TMessage& m) {
  return m.header.entries.empty() ? std::string() : m.header.entries.front().value;
}

// ` name="value"` for each attribute; `id` and `version` from the message.
std::string RootAttributes(EMessage type, std::string_view version, const std::vector<TXmlAttribute>& attributes) {
  std::string text;
  const bool hasId = std::any_of(attributes.begin(), attributes.end(), [](auto& a) { return a.name == "id"; });
  const bool hasVersion =
      std::any_of(attributes.begin(), attributes.end(), [](auto& a) { return a.name == "version"; });
  if (!hasId) text += Attribute("id", VersionKeyword(type));
  if (!hasVersion) text += Attribute("version", version);
  for (const TXmlAttribute& a : attributes)
    text += Attribute(a.name, a.name == "id" ? VersionKeyword(type) : a.name == "version" ? version : a.value);
  return text;
}

}  // namespace

std::string XmlRootAttributes(EMessage type, std::string_view version,
                              const std::optional<std::vector<TXmlAttribute>>& attributes) {
  return RootAttributes(type, version, attributes ? *attributes : StandardAttributes(version));
}

namespace {

// The message's element at `depth`; `alone`: not in a combined message, so
// that a message read from KVN takes the standard's schema attributes.
void WriteMessageXml(TXml& out, const TMessage& m, int depth, bool alone) {
  std::string root = MessageName(m.type);
  for (char& c : root) c = static_cast<char>(c - 'A' + 'a');
  const std::string version = VersionOf(m);
  out.Open(root, depth,
           alone || m.xmlAttributes ? XmlRootAttributes(m.type, version, m.xmlAttributes)
                                    : RootAttributes(m.type, version, {}));
  out.Open("header", depth + 1);
  for (std::size_t i = 1; i < m.header.entries.size(); ++i) out.Entry(m.header.entries[i], depth + 2);
  out.Close("header", depth + 1);
  out.Open("body", depth + 1);
  for (const TSegment& s : m.segments) {
    out.Open("segment", depth + 2);
    out.Block("metadata", s.metadata, depth + 3);
    out.Open("data", depth + 3);
    for (const TBlock& b : s.data) out.Block(XmlTag(m.type, b.kind), b, depth + 4);
    for (const TEntry& e : s.ephemerisComments.entries) out.Entry(e, depth + 4);
    for (const TOemState& state : s.states) {
      out.Open("stateVector", depth + 4);
      out.Leaf("EPOCH", state.epochText, depth + 5);
      for (std::size_t i = 0; i < state.texts.size() && i < kStateElements.size(); ++i) {
        const bool unit = i < state.units.size() && !state.units[i].empty();
        out.Leaf(kStateElements[i], state.texts[i], depth + 5,
                 unit ? Attribute("units", state.units[i]) : std::string());
      }
      out.Close("stateVector", depth + 4);
    }
    for (const TBlock& c : s.covariances) out.Block("covarianceMatrix", c, depth + 4);
    out.Close("data", depth + 3);
    out.Close("segment", depth + 2);
  }
  out.Close("body", depth + 1);
  out.Close(root, depth);
}

std::string CombinedXml(const TCombined& combined, std::span<const TMessage> messages) {
  TXml out;
  out.Text() += kXmlDeclaration;
  std::string attributes;
  for (const TXmlAttribute& a : combined.attributes) attributes += Attribute(a.name, a.value);
  out.Open("ndm", 0, attributes);
  for (const TEntry& e : combined.entries) out.Leaf(e.keyword, e.value, 1);
  for (const TMessage& m : messages) WriteMessageXml(out, m, 1, false);
  out.Close("ndm", 0);
  return std::move(out.Text());
}

}  // namespace

std::string_view SchemaLocation(std::string_view version) {
  return version == "2.0" ? kSchemaLocationOdm2 : kSchemaLocationOdm3;
}

std::string WriteXml(const TMessage& m) {
  if (m.combined) return CombinedXml(*m.combined, std::span<const TMessage>(&m, 1));
  TXml out;
  out.Text() += kXmlDeclaration;
  WriteMessageXml(out, m, 0, true);
  return std::move(out.Text());
}

TCombined StandardCombined(std::span<const TMessage> messages) {
  const bool allVersion2 =
      std::all_of(messages.begin(), messages.end(), [](const TMessage& m) { return VersionOf(m) == "2.0"; });
  return TCombined{{{"xmlns:xsi", std::string(kXmlSchemaInstance)},
                    {"xsi:noNamespaceSchemaLocation", std::string(SchemaLocation(allVersion2 ? "2.0" : "3.0"))}},
                   {},
                   0};
}

std::string WriteNdm(const TCombined& combined, std::span<const TMessage> messages) {
  return CombinedXml(combined, messages);
}

std::string WriteNdm(std::span<const TMessage> messages) {
  if (!messages.empty() && messages.front().combined) return CombinedXml(*messages.front().combined, messages);
  return CombinedXml(StandardCombined(messages), messages);
}

}  // namespace odm
