#pragma once
// The orbit data messages written back, in either form. The texts of the
// values, the units and the comments are those read, in their order, so a
// message read from KVN and written as XML, then read and written as KVN,
// gives the same text; the layout is the writer's own: `KEYWORD = VALUE
// [UNIT]` with the keywords in a column of 20, one blank line between
// blocks, XML indented by two.
//
// XML: a message read from XML is written with the attributes of its root
// element as read (namespace declarations, schema location), a message read
// from KVN with the standard's: xmlns:xsi and xsi:noNamespaceSchemaLocation
// naming the SANA schema of its version, as the standard's examples give
// them. A message read in a combined message of one is written inside it.
//
// No Qt here.

#include "odm/Message.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace odm {

// The namespace of the XML Schema instance attributes (xsi:).
inline constexpr std::string_view kXmlSchemaInstance = "http://www.w3.org/2001/XMLSchema-instance";
// The SANA registry's NDM/XML schema sets, unqualified, that hold the orbit
// data messages of versions 2.0 and 3.0 (the latter as the examples of
// 502.0-B-3 name it).
inline constexpr std::string_view kSchemaLocationOdm2 =
    "https://sanaregistry.org/r/ndmxml_unqualified/ndmxml-2.0.0-master-2.0.xsd";
inline constexpr std::string_view kSchemaLocationOdm3 =
    "https://sanaregistry.org/r/ndmxml_unqualified/ndmxml-3.0.0-master-3.0.xsd";

// The schema location of a message of `version` ("2.0", "3.0").
std::string_view SchemaLocation(std::string_view version);

// The attributes of a message's root element as WriteXml writes them for a
// message alone, each as ` name="value"`: `attributes` in their order (id
// and version those of `type` and `version`), or without them the
// standard's, xmlns:xsi and xsi:noNamespaceSchemaLocation before id and
// version. For writers of a message's XML piece by piece.
std::string XmlRootAttributes(EMessage type, std::string_view version,
                              const std::optional<std::vector<TXmlAttribute>>& attributes);

std::string WriteKvn(const TMessage& message);
std::string WriteXml(const TMessage& message);

// The messages as one XML combined message, `<ndm>` with the attributes and
// entries of `combined`, each message with its own root attributes (a
// message read from KVN with only id and version).
std::string WriteNdm(const TCombined& combined, std::span<const TMessage> messages);
// ... with the combined message the first was read in, or the standard's
// (StandardCombined) when it was read alone.
std::string WriteNdm(std::span<const TMessage> messages);
// xmlns:xsi and the schema location (of version 2.0 when every message is of
// 2.0, else of 3.0), no entries.
TCombined StandardCombined(std::span<const TMessage> messages);

}  // namespace odm
