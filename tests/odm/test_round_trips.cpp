// Each fixture (every message, every optional block, comments in their
// places) is written back as it was read, in its own form and through the
// other.
#include "OdmText.h"
#include "odm/OdmWriter.h"

#include <gtest/gtest.h>


namespace {

class RoundTrip : public testing::TestWithParam<const char*> {};

TEST_P(RoundTrip, KvnWrittenBackUnchanged) {
  const std::string kvn = FixtureText(std::string(GetParam()) + ".kvn");
  ASSERT_FALSE(kvn.empty());
  EXPECT_EQ(odm::WriteKvn(ReadText(kvn)), kvn);
}

TEST_P(RoundTrip, XmlWrittenBackUnchanged) {
  const std::string xml = FixtureText(std::string(GetParam()) + ".xml");
  ASSERT_FALSE(xml.empty());
  EXPECT_EQ(odm::WriteXml(ReadText(xml)), xml);
}

TEST_P(RoundTrip, KvnThroughXmlUnchanged) {
  const std::string kvn = FixtureText(std::string(GetParam()) + ".kvn");
  const std::string xml = odm::WriteXml(ReadText(kvn));
  EXPECT_EQ(xml, FixtureText(std::string(GetParam()) + ".xml"));
  EXPECT_EQ(odm::WriteKvn(ReadText(xml)), kvn);
}

TEST_P(RoundTrip, XmlThroughKvnUnchanged) {
  const std::string xml = FixtureText(std::string(GetParam()) + ".xml");
  EXPECT_EQ(odm::WriteXml(ReadText(odm::WriteKvn(ReadText(xml)))), xml);
}

INSTANTIATE_TEST_SUITE_P(Messages, RoundTrip, testing::Values("opm_full", "omm_full", "oem_full"));

// A message in the standard's looser layout (keywords not aligned, blank
// lines anywhere, a byte order mark, CR LF ends) reads to the same message.
TEST(RoundTrip, LooseLayoutReadsAsTheCanonical) {
  const std::string loose =
      "\xEF\xBB\xBF"
      "CCSDS_OPM_VERS=2.0\r\n\r\nCREATION_DATE =   2000-01-01T00:00:00\r\nORIGINATOR= ME\r\n"
      "OBJECT_NAME = SAT\nOBJECT_ID = 2000-001A\nCENTER_NAME = EARTH\nREF_FRAME = GCRF\nTIME_SYSTEM = UTC\n\n\n"
      "EPOCH = 2000-01-01T00:00:00\nX = 1 [KM]\nY = 2\nZ = 3\nX_DOT = 4\nY_DOT = 5\nZ_DOT = 6 [km/s]\n";
  const std::string kvn = odm::WriteKvn(ReadText(loose));
  EXPECT_EQ(kvn.substr(0, 49), "CCSDS_OPM_VERS       = 2.0\n"
                               "CREATION_DATE        =");
  EXPECT_NE(kvn.find("X                    = 1 [KM]\n"), std::string::npos);
  EXPECT_EQ(odm::WriteKvn(ReadText(kvn)), kvn);
}

}  // namespace

namespace {

// XML laid out as others write it (a catalogue's OMM in a combined message
// with its schema attributes, elements side by side on a line, units on an
// OEM's state elements, an entity) reads to the message of its KVN twin.
TEST(RoundTrip, OthersXmlReadsAsItsKvn) {
  for (const char* name : {"omm_catalogue", "oem_units"}) {
    const std::string kvn = FixtureText(std::string(name) + ".kvn");
    ASSERT_FALSE(kvn.empty()) << name;
    EXPECT_EQ(odm::WriteKvn(ReadText(FixtureText(std::string(name) + ".xml"))), kvn) << name;
  }
}

}  // namespace

namespace {

// The root element of a message read from KVN, as the standard's examples
// give it: the schema instance namespace and the SANA schema of the version.
const std::string kStandardOemRoot2 =
    "<oem xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xsi:noNamespaceSchemaLocation=\"https://sanaregistry.org/r/ndmxml_unqualified/ndmxml-2.0.0-master-2.0.xsd\" "
    "id=\"CCSDS_OEM_VERS\" version=\"2.0\">";

std::string WithRoot(const std::string& xml, const std::string& root) {
  const std::size_t start = xml.find('<', xml.find("?>"));
  return xml.substr(0, start) + root + xml.substr(xml.find('\n', start));
}

// The root's attributes as others write them (a default namespace, a schema
// location with its namespace, version before id) are written back in their
// order; through KVN, which has no place for them, the message takes the
// standard's.
TEST(RootAttributes, KeptInTheirOrder) {
  const std::string standard = FixtureText("opm_full.xml");
  const std::string others =
      WithRoot(standard,
               "<opm xmlns=\"urn:ccsds:schema:ndmxml\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
               "xsi:schemaLocation=\"urn:ccsds:schema:ndmxml ndmxml-3.0.0-master-3.0.xsd\" version=\"3.0\" "
               "id=\"CCSDS_OPM_VERS\">");
  const odm::TMessage m = ReadText(others);
  ASSERT_TRUE(m.xmlAttributes);
  ASSERT_EQ(m.xmlAttributes->size(), 5u);
  EXPECT_EQ(m.xmlAttributes->at(0), (odm::TXmlAttribute{"xmlns", "urn:ccsds:schema:ndmxml"}));
  EXPECT_EQ(m.xmlAttributes->at(3), (odm::TXmlAttribute{"version", "3.0"}));
  EXPECT_EQ(odm::WriteXml(m), others);
  EXPECT_EQ(odm::WriteXml(ReadText(odm::WriteKvn(m))), standard);
  // A root without attributes but id and version stays so.
  const std::string bare = WithRoot(standard, "<opm id=\"CCSDS_OPM_VERS\" version=\"3.0\">");
  EXPECT_EQ(odm::WriteXml(ReadText(bare)), bare);
  EXPECT_FALSE(ReadText(FixtureText("opm_full.kvn")).xmlAttributes);
}

// Units on an OEM's state elements (on one line and not the next, on one
// element of a line, in the case written) are written back in XML. KVN's
// ephemeris lines have no units: through KVN they are left out, the values
// staying the same, as a unit given must be the standard's.
// `xml` without the units attributes of the state vectors' elements (X ...
// Z_DDOT).
std::string WithoutStateUnits(std::string xml) {
  for (std::size_t at = xml.find(" units=\""); at != std::string::npos; at = xml.find(" units=\"", at)) {
    const std::size_t tag = xml.rfind('<', at);
    const std::string name = xml.substr(tag + 1, at - tag - 1);
    const bool state = name.size() <= 6 && !name.empty() && (name[0] == 'X' || name[0] == 'Y' || name[0] == 'Z') &&
                       (name.size() == 1 || name.substr(1) == "_DOT" || name.substr(1) == "_DDOT");
    if (!state) {
      ++at;
      continue;
    }
    xml.erase(at, xml.find('"', at + 8) + 1 - at);
  }
  return xml;
}

TEST(StateUnits, KeptInXmlLeftOutThroughKvn) {
  const std::string xml = FixtureText("oem_state_units.xml");
  const odm::TMessage m = ReadText(xml);
  EXPECT_EQ(odm::WriteXml(m), xml);
  const auto& states = m.segments.at(0).states;
  ASSERT_EQ(states.size(), 2u);
  EXPECT_EQ(states[0].units,
            (std::vector<std::string>{"km", "km", "km", "km/s", "km/s", "km/s", "km/s**2", "km/s**2", "km/s**2"}));
  EXPECT_EQ(states[1].units, (std::vector<std::string>{"KM", "", "", "", "", "", "", "", ""}));
  const std::string kvn = odm::WriteKvn(m);
  EXPECT_EQ(kvn, FixtureText("oem_units.kvn"));
  const std::string withoutUnits = WithoutStateUnits(xml);
  ASSERT_NE(withoutUnits, xml);
  EXPECT_EQ(odm::WriteXml(ReadText(kvn)), WithRoot(withoutUnits, kStandardOemRoot2));
  // KVN through XML and back: no unit appears.
  EXPECT_EQ(odm::WriteKvn(ReadText(odm::WriteXml(ReadText(kvn)))), kvn);
}

}  // namespace
