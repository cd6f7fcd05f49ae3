// An ephemeris of a million lines, made as it is read (no file), read state
// by state: the states come one at a time and the reader's memory stays
// bounded (the peak resident size grows by far less than the text's size),
// also when it is the first message of a combined message read message by
// message.
#include "odm/OdmReader.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdio>
#include <streambuf>
#include <string>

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

INSTANTIATE_TEST_SUITE_P(Forms, Streaming, testing::Values(EForm::Kvn, EForm::Xml, EForm::Ndm),
                         [](const testing::TestParamInfo<EForm>& p) {
                           return p.param == EForm::Kvn ? "Kvn" : p.param == EForm::Xml ? "Xml" : "Ndm";
                         });

}  // namespace
