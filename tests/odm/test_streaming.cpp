// An ephemeris of a million lines, made as it is read (no file), read state
// by state: the states come one at a time and the reader's memory stays
// bounded (the peak resident size grows by far less than the text's size),
// also when it is the first message of a combined message read message by
// message.
#include "odm/OdmReader.h"
#include "text/DecimalPoint.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <limits>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

constexpr long kLines = 1000000;

enum class EForm { Kvn, Xml, Ndm };

// A message after the OEM in the combined message.
const char* const kNdmSecond =
    "<opm id=\"CCSDS_OPM_VERS\" version=\"3.0\"><header><CREATION_DATE>2024-01-01T00:00:00</CREATION_DATE>"
    "<ORIGINATOR>T</ORIGINATOR></header><body><segment><metadata><OBJECT_NAME>S</OBJECT_NAME>"
    "<OBJECT_ID>1</OBJECT_ID><CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>GCRF</REF_FRAME>"
    "<TIME_SYSTEM>UTC</TIME_SYSTEM></metadata><data><stateVector><EPOCH>2024-01-01T00:00:00</EPOCH>"
    "<X>1</X><Y>2</Y><Z>3</Z><X_DOT>4</X_DOT><Y_DOT>5</Y_DOT><Z_DOT>6</Z_DOT></stateVector></data>"
    "</segment></body></opm></ndm>\n";

// The text of an OEM made line by line: its header, then kLines ephemeris
// lines (KVN) or stateVector elements (XML; in a combined message, an OPM
// after it).
class TGeneratedOem : public std::streambuf {
public:
  explicit TGeneratedOem(EForm form) : xml_(form != EForm::Kvn), ndm_(form == EForm::Ndm) {
    chunk_ = ndm_ ? "<?xml version=\"1.0\"?>\n<ndm>" : xml_ ? "<?xml version=\"1.0\"?>\n" : "";
    chunk_ += xml_ ? "<oem id=\"CCSDS_OEM_VERS\" version=\"3.0\"><header>"
                     "<CREATION_DATE>2024-01-01T00:00:00</CREATION_DATE><ORIGINATOR>T</ORIGINATOR></header>"
                     "<body><segment><metadata><OBJECT_NAME>S</OBJECT_NAME><OBJECT_ID>1</OBJECT_ID>"
                     "<CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>GCRF</REF_FRAME><TIME_SYSTEM>UTC</TIME_SYSTEM>"
                     "<START_TIME>2024-01-01T00:00:00</START_TIME><STOP_TIME>2024-12-31T00:00:00</STOP_TIME>"
                     "</metadata><data>\n"
                   : "CCSDS_OEM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = T\nMETA_START\n"
                     "OBJECT_NAME = S\nOBJECT_ID = 1\nCENTER_NAME = EARTH\nREF_FRAME = GCRF\nTIME_SYSTEM = UTC\n"
                     "START_TIME = 2024-01-01T00:00:00\nSTOP_TIME = 2024-12-31T00:00:00\nMETA_STOP\n";
    setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
  }

protected:
  int_type underflow() override {
    if (line_ > kLines) return traits_type::eof();
    chunk_.clear();
    for (int i = 0; i < 1000 && line_ <= kLines; ++i, ++line_) {
      char epoch[64];
      std::snprintf(epoch, sizeof epoch, "2024-%03ldT%02ld:%02ld:%02ld", 1 + line_ / 86400, line_ / 3600 % 24,
                    line_ / 60 % 60, line_ % 60);
      const std::string x = std::to_string(line_);
      if (line_ == kLines)
        chunk_ += std::string(xml_ ? "</data></segment></body></oem>\n" : "") + (ndm_ ? kNdmSecond : "");
      else if (xml_)
        chunk_ += std::string("<stateVector><EPOCH>") + epoch + "</EPOCH><X>" + x +
                  "</X><Y>2</Y><Z>3</Z><X_DOT>4</X_DOT><Y_DOT>5</Y_DOT><Z_DOT>6</Z_DOT></stateVector>\n";
      else
        chunk_ += std::string(epoch) + " " + x + " 2 3 4 5 6\n";
    }
    if (chunk_.empty()) return traits_type::eof();
    setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
    return traits_type::to_int_type(chunk_[0]);
  }

private:
  bool xml_;
  bool ndm_;
  long line_ = 0;
  std::string chunk_;
};

long PeakResidentKib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

class Streaming : public testing::TestWithParam<EForm> {};

TEST_P(Streaming, MillionLinesInBoundedMemory) {
  TGeneratedOem text(GetParam());
  std::istream in(&text);
  const long before = PeakResidentKib();
  odm::TOdmReader reader(in, "generated", GetParam() == EForm::Ndm ? odm::EMessages::Several : odm::EMessages::One);
  long states = 0;
  double lastX = -1;
  for (odm::TEvent e = reader.Next(); e.kind != odm::EEvent::End; e = reader.Next()) {
    if (e.kind != odm::EEvent::State) continue;
    ASSERT_EQ(e.state.values[0], static_cast<double>(states)) << e.state.line;
    lastX = e.state.values[0];
    ++states;
  }
  EXPECT_EQ(states, kLines);
  EXPECT_EQ(lastX, kLines - 1);
  if (GetParam() == EForm::Ndm) {
    ASSERT_TRUE(reader.NextMessage());
    EXPECT_EQ(reader.Type(), odm::EMessage::Opm);
    EXPECT_EQ(reader.Next().kind, odm::EEvent::Header);
    EXPECT_FALSE(reader.NextMessage());
  }
  // The text is 40 MB (KVN) to 120 MB (XML); a reader that kept it would
  // grow by as much. The bound leaves room for the allocator's own habits.
#ifndef ORBCONV_ODM_SANITIZED
  EXPECT_LT(PeakResidentKib() - before, 16 * 1024);
#else
  (void)before;  // the sanitizer's quarantine holds what the reader freed
#endif
}

// The reader fills one state event in place line after line: a line of 6
// numbers after one of 9 has no accelerations left from it, a copy taken
// before the next event keeps its own texts, and the events give what
// ReadMessage gathers, line for line.
TEST(StreamedEvents, EachIsItsOwnLineWhateverTheLineBeforeHeld) {
  const std::string text =
      "CCSDS_OEM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = T\n"
      "META_START\nOBJECT_NAME = S\nOBJECT_ID = 1\nCENTER_NAME = EARTH\nREF_FRAME = GCRF\nTIME_SYSTEM = UTC\n"
      "START_TIME = 2024-01-01T00:00:00\nSTOP_TIME = 2024-01-01T00:03:00\nMETA_STOP\n"
      "COMMENT before the lines\n"
      "2024-01-01T00:00:00.123456789 1.5 2.5 3.5 4.000000001 5.5 6.5 7e-3 8E-3 -9.0e-3\n"
      "2024-001T00:01:00Z  -1\t-2 -3   -4 -5 -6\n"
      "2024-01-01T00:02:00 10 20 30 40 50 60 70 80 90\n"
      "2024-01-01T00:03:00 0.000000001 +2 3. .4 5 6\n";
  std::istringstream in(text);
  odm::TOdmReader reader(in, "mixed");
  std::vector<odm::TOemState> states;
  std::vector<odm::EEvent> kinds;
  for (odm::TEvent* e = &reader.Next(); e->kind != odm::EEvent::End; e = &reader.Next()) {
    kinds.push_back(e->kind);
    if (e->kind == odm::EEvent::State) states.push_back(e->state);
  }
  EXPECT_EQ(kinds,
            (std::vector<odm::EEvent>{odm::EEvent::Header, odm::EEvent::Metadata, odm::EEvent::EphemerisComments,
                                      odm::EEvent::State, odm::EEvent::State, odm::EEvent::State, odm::EEvent::State}));
  std::istringstream again(text);
  const odm::TMessage message = odm::ReadMessage(again, "mixed");
  const std::vector<odm::TOemState>& gathered = message.segments.at(0).states;
  ASSERT_EQ(states.size(), 4u);
  ASSERT_EQ(gathered.size(), 4u);
  EXPECT_EQ(states[1].texts, (std::vector<std::string>{"-1", "-2", "-3", "-4", "-5", "-6"}));
  EXPECT_EQ(states[1].epochText, "2024-001T00:01:00Z");
  EXPECT_FALSE(states[1].hasAcceleration);
  EXPECT_EQ(states[1].values[6], 0.0);
  EXPECT_EQ(states[1].values[8], 0.0);
  EXPECT_EQ(states[3].texts, (std::vector<std::string>{"0.000000001", "+2", "3.", ".4", "5", "6"}));
  for (std::size_t k = 0; k < states.size(); ++k) {
    EXPECT_EQ(states[k].epochText, gathered[k].epochText) << k;
    EXPECT_EQ(states[k].epoch.day, gathered[k].epoch.day) << k;
    EXPECT_EQ(states[k].epoch.fraction, gathered[k].epoch.fraction) << k;
    EXPECT_EQ(states[k].texts, gathered[k].texts) << k;
    EXPECT_EQ(states[k].values, gathered[k].values) << k;
    EXPECT_EQ(states[k].hasAcceleration, gathered[k].hasAcceleration) << k;
    EXPECT_EQ(states[k].line, gathered[k].line) << k;
    EXPECT_TRUE(states[k].units.empty()) << k;
  }
  EXPECT_EQ(states[0].values[8], -9.0e-3);
  EXPECT_EQ(states[0].values[3], 4.000000001);
}

// A reader asked for the velocities scaled gives each as its text read
// scaled (m/s of the km/s written, whatever the text's shape, even past the
// double range), the positions and accelerations and the texts as written,
// and refuses what a reader of the values as written refuses.
TEST(StreamedEvents, ScaledVelocitiesAreTheirTextsReadScaled) {
  const std::string head =
      "CCSDS_OEM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = T\n"
      "META_START\nOBJECT_NAME = S\nOBJECT_ID = 1\nCENTER_NAME = EARTH\nREF_FRAME = GCRF\nTIME_SYSTEM = UTC\n"
      "START_TIME = 2024-01-01T00:00:00\nSTOP_TIME = 2024-01-01T00:04:00\nMETA_STOP\n";
  const std::string lines = "2024-01-01T00:00:00 1.5 2.5 3.5 -7.668600001 0.1 +3. 7e-3 8E-3 -9.0e-3\n"
                            "2024-01-01T00:01:00 1 2 3 .4 1.234567890123456789012 -5e-1\n"
                            "2024-01-01T00:02:00 1 2 3 1e306 -4E+307 0.000000000000000000000001\n";
  const auto read = [&](const std::string& text, int power) {
    std::istringstream in(text);
    odm::TOdmReader reader(in, "scaled");
    reader.ScaleVelocities(power);
    std::vector<odm::TOemState> states;
    for (odm::TEvent* e = &reader.Next(); e->kind != odm::EEvent::End; e = &reader.Next())
      if (e->kind == odm::EEvent::State) states.push_back(e->state);
    return states;
  };
  const std::vector<odm::TOemState> plain = read(head + lines, 0), scaled = read(head + lines, 3);
  ASSERT_EQ(plain.size(), 3u);
  ASSERT_EQ(scaled.size(), 3u);
  for (std::size_t line = 0; line < plain.size(); ++line) {
    EXPECT_EQ(scaled[line].texts, plain[line].texts) << line;
    EXPECT_EQ(scaled[line].epochText, plain[line].epochText) << line;
    for (std::size_t k = 0; k < 9; ++k) {
      const bool velocity = k >= 3 && k < 6;
      EXPECT_EQ(scaled[line].values[k],
                velocity ? text::ReadScaledNumber(plain[line].texts[k], 3).value : plain[line].values[k])
          << line << " " << k;
    }
  }
  EXPECT_EQ(scaled[0].values[3], -7668.600001);
  EXPECT_EQ(scaled[2].values[4], -std::numeric_limits<double>::infinity());
  for (const std::string bad : {"1.5.", "x", "1e", "--1", "0x10", ""}) {
    const std::string text = head + "2024-01-01T00:00:00 1 2 3 4 " + bad + (bad.empty() ? "" : " ") + "6\n";
    for (const int power : {0, 3}) {
      try {
        read(text, power);
        ADD_FAILURE() << "read: " << bad << " " << power;
      } catch (const odm::TOdmError& error) {
        EXPECT_EQ(error.Fault().code, bad.empty() ? odm::EOdmError::DataLineFieldCount : odm::EOdmError::NotANumber)
            << bad << " " << power;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, Streaming, testing::Values(EForm::Kvn, EForm::Xml, EForm::Ndm),
                         [](const testing::TestParamInfo<EForm>& p) {
                           return p.param == EForm::Kvn ? "Kvn" : p.param == EForm::Xml ? "Xml" : "Ndm";
                         });

}  // namespace
