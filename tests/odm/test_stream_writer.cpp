// The streaming OEM writer: a message replayed through it event by event is
// the text the whole-message writer gives, in both forms; a segment whose
// START_TIME and STOP_TIME come from its lines gets them from the first and
// last lines; a failing sink is said.

#include "odm/OdmWriter.h"
#include "odm/OemStreamWriter.h"
#include "tests/odm/OdmText.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Every event of `text` through the writer; `open` drops START_TIME and
// STOP_TIME from each segment's metadata and opens the segment instead.
std::string Replay(const std::string& text, odm::EForm form, bool open) {
  std::string out;
  odm::TOemStreamWriter writer(form, [&](std::string_view chunk) {
    out += chunk;
    return true;
  });
  std::istringstream in(text);
  odm::TOdmReader reader(in, "test");
  for (odm::TEvent e = reader.Next(); e.kind != odm::EEvent::End; e = reader.Next()) {
    switch (e.kind) {
      case odm::EEvent::Header: writer.Header(e.block, reader.XmlAttributes()); break;
      case odm::EEvent::Metadata:
        if (open) {
          std::erase_if(e.block.entries,
                        [](const odm::TEntry& x) { return x.keyword == "START_TIME" || x.keyword == "STOP_TIME"; });
          writer.OpenSegment(e.block);
        } else {
          writer.Segment(e.block);
        }
        break;
      case odm::EEvent::EphemerisComments: writer.EphemerisComments(e.block); break;
      case odm::EEvent::State: writer.State(e.state.epochText, e.state.texts, e.state.units); break;
      case odm::EEvent::Covariance: writer.Covariance(e.block); break;
      default: break;
    }
  }
  EXPECT_TRUE(writer.Finish());
  return out;
}

TEST(OemStreamWriter, GivesTheWholeMessageWritersText) {
  for (const char* name : {"oem_full.kvn", "oem_full.xml", "oem_units.kvn", "oem_state_units.xml"}) {
    SCOPED_TRACE(name);
    const std::string text = FixtureText(name);
    const odm::TMessage message = ReadText(text);
    EXPECT_EQ(Replay(text, odm::EForm::Kvn, false), odm::WriteKvn(message));
    EXPECT_EQ(Replay(text, odm::EForm::Xml, false), odm::WriteXml(message));
  }
}

TEST(OemStreamWriter, OpenSegmentsTakeTheirTimesFromTheirLines) {
  const std::string text = FixtureText("oem_full.kvn");
  odm::TMessage message = ReadText(text);
  for (odm::TSegment& s : message.segments) {
    std::erase_if(s.metadata.entries,
                  [](const odm::TEntry& x) { return x.keyword == "START_TIME" || x.keyword == "STOP_TIME"; });
    const auto at = std::find_if(s.metadata.entries.begin(), s.metadata.entries.end(),
                                 [](const odm::TEntry& x) { return x.keyword == "TIME_SYSTEM"; });
    const auto after = s.metadata.entries.insert(at + 1, {"START_TIME", s.states.front().epochText, "", false, 0});
    // USEABLE_START_TIME and USEABLE_STOP_TIME stand between the two.
    auto stop = after + 1;
    while (stop != s.metadata.entries.end() && stop->keyword.starts_with("USEABLE")) ++stop;
    s.metadata.entries.insert(stop, {"STOP_TIME", s.states.back().epochText, "", false, 0});
  }
  EXPECT_EQ(Replay(text, odm::EForm::Kvn, true), odm::WriteKvn(message));
  EXPECT_EQ(Replay(text, odm::EForm::Xml, true), odm::WriteXml(message));
  // And the text reads back.
  EXPECT_NO_THROW(ReadText(Replay(text, odm::EForm::Xml, true)));
}

TEST(OemStreamWriter, AFailingSinkIsSaid) {
  odm::TOemStreamWriter writer(odm::EForm::Kvn, [](std::string_view) { return false; });
  writer.Header({odm::EBlock::Header, {{"CCSDS_OEM_VERS", "3.0", "", false, 1}}, 1});
  writer.OpenSegment({odm::EBlock::Metadata, {{"OBJECT_NAME", "X", "", false, 2}}, 2});
  writer.State("2020-01-01T00:00:00", std::vector<std::string>(6, "1"));
  EXPECT_FALSE(writer.Finish());
}

}  // namespace
