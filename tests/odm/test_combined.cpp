// Combined messages (<ndm>) of several messages, OMM, OPM and OEM mixed as
// catalogues serve them: read all at once or one after another, written back
// with the combined message's own attributes, MESSAGE_ID and COMMENT.
#include "OdmText.h"
#include "odm/OdmWriter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using odm::EMessage;

std::vector<odm::TMessage> ReadAll(const std::string& text, const std::string& name = "test") {
  std::istringstream in(text);
  return odm::ReadMessages(in, name);
}

TEST(Combined, ThreeMessagesReadInOrderAndWrittenBack) {
  const std::string xml = FixtureText("ndm_three.xml");
  const std::vector<odm::TMessage> messages = ReadAll(xml);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_EQ(messages[0].type, EMessage::Omm);
  EXPECT_EQ(messages[1].type, EMessage::Opm);
  EXPECT_EQ(messages[2].type, EMessage::Oem);
  EXPECT_EQ(messages[0].segments.at(0).FindBlock(odm::EBlock::MeanElements)->ValueOf("MEAN_MOTION"), "15.50159546");
  EXPECT_EQ(messages[1].header.entries.at(1).value, "After the reboost");
  EXPECT_EQ(messages[2].segments.at(0).states.size(), 2u);
  for (const odm::TMessage& m : messages) {
    ASSERT_TRUE(m.combined);
    ASSERT_TRUE(m.xmlAttributes);
    EXPECT_EQ(m.xmlAttributes->size(), 2u);  // id and version
  }
  const odm::TCombined& combined = *messages[0].combined;
  ASSERT_EQ(combined.attributes.size(), 2u);
  EXPECT_EQ(combined.attributes[1].name, "xsi:noNamespaceSchemaLocation");
  ASSERT_EQ(combined.entries.size(), 2u);
  EXPECT_EQ(combined.entries[0].keyword, "MESSAGE_ID");
  EXPECT_EQ(combined.entries[1].value, "Two objects of a catalogue and a state of one of them");
  EXPECT_EQ(odm::WriteNdm(messages), xml);
}

TEST(Combined, ThroughKvnUnchanged) {
  const std::string xml = FixtureText("ndm_three.xml");
  const std::vector<odm::TMessage> messages = ReadAll(xml);
  std::vector<odm::TMessage> back;
  for (const odm::TMessage& m : messages) back.push_back(ReadText(odm::WriteKvn(m)));
  EXPECT_EQ(odm::WriteNdm(*messages[0].combined, back), xml);
}

// Messages read from KVN go into a combined message with the standard's
// attributes on the ndm and only id and version on each message.
TEST(Combined, MessagesFromKvnTakeTheStandardRoot) {
  const std::vector<odm::TMessage> messages = {ReadText(FixtureText("opm_full.kvn")),
                                               ReadText(FixtureText("omm_full.kvn"))};
  const std::string xml = odm::WriteNdm(messages);
  EXPECT_NE(xml.find("<ndm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                     "xsi:noNamespaceSchemaLocation=\"https://sanaregistry.org/r/ndmxml_unqualified/"
                     "ndmxml-3.0.0-master-3.0.xsd\">\n  <opm id=\"CCSDS_OPM_VERS\" version=\"3.0\">\n"),
            std::string::npos)
      << xml;
  const std::vector<odm::TMessage> again = ReadAll(xml);
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(odm::WriteKvn(again[0]), FixtureText("opm_full.kvn"));
  EXPECT_EQ(odm::WriteKvn(again[1]), FixtureText("omm_full.kvn"));
  EXPECT_EQ(odm::WriteNdm(again), xml);
}

// ReadMessage takes a combined message of one and writes it back inside it;
// one of several it refuses at the second message, as a reader of one does.
TEST(Combined, ReadMessageTakesOneRefusesSeveral) {
  const std::vector<odm::TMessage> messages = ReadAll(FixtureText("ndm_three.xml"));
  const std::string one = odm::WriteNdm(std::span<const odm::TMessage>(messages.data(), 1));
  const odm::TMessage m = ReadText(one);
  ASSERT_TRUE(m.combined);
  EXPECT_EQ(odm::WriteXml(m), one);
  try {
    ReadText(FixtureText("ndm_three.xml"), "three.xml");
    FAIL() << "read without an error";
  } catch (const odm::TOdmError& e) {
    EXPECT_EQ(e.Code(), odm::EOdmError::XmlElementOutOfPlace) << e.what();
    EXPECT_EQ(e.Fault().keyword, "opm");
    EXPECT_EQ(e.Fault().line, 44);
  }
}

// Text that is one message, in either form, is one message.
TEST(Combined, AMessageAloneIsOne) {
  for (const char* name : {"opm_full.kvn", "oem_full.xml"}) {
    const std::vector<odm::TMessage> messages = ReadAll(FixtureText(name));
    ASSERT_EQ(messages.size(), 1u) << name;
    EXPECT_FALSE(messages[0].combined) << name;
  }
}

// The reader of several gives each message's events up to End, then the
// next message after NextMessage, with its type and root attributes.
TEST(Combined, ReaderGivesMessagesOneAfterAnother) {
  std::istringstream in(FixtureText("ndm_three.xml"));
  odm::TOdmReader reader(in, "three.xml", odm::EMessages::Several);
  ASSERT_TRUE(reader.Combined());
  std::vector<EMessage> types;
  std::vector<int> states;
  do {
    types.push_back(reader.Type());
    ASSERT_TRUE(reader.XmlAttributes());
    int count = 0;
    for (odm::TEvent e = reader.Next(); e.kind != odm::EEvent::End; e = reader.Next())
      if (e.kind == odm::EEvent::State) ++count;
    states.push_back(count);
  } while (reader.NextMessage());
  EXPECT_EQ(types, (std::vector<EMessage>{EMessage::Omm, EMessage::Opm, EMessage::Oem}));
  EXPECT_EQ(states, (std::vector<int>{0, 0, 2}));
  EXPECT_FALSE(reader.NextMessage());
  EXPECT_EQ(reader.Next().kind, odm::EEvent::End);
}

// NextMessage passes over what is left of a message not read to its end.
TEST(Combined, NextMessageSkipsTheRest) {
  std::istringstream in(FixtureText("ndm_three.xml"));
  odm::TOdmReader reader(in, "three.xml", odm::EMessages::Several);
  EXPECT_EQ(reader.Next().kind, odm::EEvent::Header);
  ASSERT_TRUE(reader.NextMessage());
  ASSERT_TRUE(reader.NextMessage());
  EXPECT_EQ(reader.Type(), EMessage::Oem);
  EXPECT_FALSE(reader.NextMessage());
}

}  // namespace
