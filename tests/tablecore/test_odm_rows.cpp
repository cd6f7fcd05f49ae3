// Orbit data messages opened as the table's rows: a row per state in the
// message's frame and time system, the velocities in m/s with the message's
// digits, and the messages the table cannot take refused with the file, the
// line and the value.

#include "OdmData.h"
#include "odm/OdmError.h"
#include "odm/OdmErrorText.h"
#include "tablecore/OdmFrames.h"
#include "tablecore/OdmRows.h"
#include "words/OdmWords.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

namespace {

table::TMessageRead Read(const std::string& text, const std::string& file = "m.oem") {
  std::istringstream in(text);
  return table::MessageRows(in, file);
}

const table::TMessageRows& Rows(const table::TMessageRead& read) {
  if (const auto* fault = std::get_if<odm::TOdmFault>(&read)) ADD_FAILURE() << words::RussianText(*fault);
  if (const auto* refusal = std::get_if<table::TMessageRefusal>(&read)) ADD_FAILURE() << table::RussianText(*refusal);
  static const table::TMessageRows none;
  const auto* rows = std::get_if<table::TMessageRows>(&read);
  return rows ? *rows : none;
}

TEST(OdmRows, EveryLineOfEverySegmentIsARow) {
  const table::TMessageRead read = Read(DataText("two_segments_tt.oem"));
  const table::TMessageRows& rows = Rows(read);
  EXPECT_EQ(rows.text, "2024-03-01T12:00:00 6778.137 0 0 0 7668.6 100  # OEM LOW ORBITER 2024-001A\n"
                       "2024-03-01T12:01:00.5 6773.5 460.1 6.0e-3 -500 7650 1.2e-1\n"
                       "2024-03-01T12:02:00 6759.9 918.2 12.0 -1000.3 7600 200  # OEM LOW ORBITER 2024-001A\n");
  EXPECT_EQ(rows.rows, 3u);
  EXPECT_EQ(rows.segments, 2u);
  EXPECT_EQ(rows.frame.frame, odm::EFrame::MeanJ2000);
  EXPECT_EQ(rows.frame.scale, odm::ETimeScale::Tt);
  EXPECT_TRUE(rows.accelerationsLeftOut);
  // The table takes them through a conversion from the IAU J2000 rows.
  EXPECT_EQ(table::ConversionForFrame(rows.frame.frame, rows::EConversion::AskToJ2000), rows::EConversion::J2000ToGcrs);
  EXPECT_EQ(table::ConversionForFrame(rows.frame.frame, rows::EConversion::J2000ToItrs),
            rows::EConversion::J2000ToItrs);
}

TEST(OdmRows, XmlAndItsItrfRealisation) {
  const table::TMessageRead read = Read(DataText("itrf2014.oem.xml"), "g.xml");
  const table::TMessageRows& rows = Rows(read);
  EXPECT_EQ(rows.text, "2017-01-02T12:00:00 -4510.4 3410.2 3910.1 -2100 -6200 2950  # OEM GROUND TRACKER 2020-002B\n"
                       "2017-01-02T12:00:10 -4531.3 3348.1 3939.6 -2080 -6220 2910\n");
  EXPECT_EQ(rows.frame.frame, odm::EFrame::Itrs);
  EXPECT_EQ(rows.frameName, "ITRF2014");
  EXPECT_EQ(table::ConversionForFrame(odm::EFrame::Itrs, rows::EConversion::AskToJ2000), rows::EConversion::ItrsToGcrs);
  EXPECT_EQ(table::CcsdsFrameName(odm::EFrame::Itrs, rows.frameName), "ITRF2014");
  EXPECT_EQ(table::CcsdsFrameName(odm::EFrame::Itrs), "ITRF2020");
}

TEST(OdmRows, AnOpmIsOneRow) {
  const table::TMessageRead read = Read(DataText("eme2000_tai.opm"), "s.opm");
  const table::TMessageRows& rows = Rows(read);
  EXPECT_EQ(rows.text,
            "2017-01-01T00:00:36.25 6778.137 -0.000125 1.5E+01 -1.2345678901234567 7668.6 100  # OPM LOW ORBITER "
            "2024-001A\n");
  EXPECT_EQ(rows.frame.scale, odm::ETimeScale::Tai);
}

TEST(OdmRows, AnOmmIsSgp4sTemeStateAtItsEpoch) {
  const std::string omm = std::string(ORBCONV_ODM_DATA) + "/omm_catalogue.kvn";
  std::ifstream in(omm);
  const table::TMessageRead read = table::MessageRows(in, "iss.omm");
  const table::TMessageRows& rows = Rows(read);
  EXPECT_EQ(rows.rows, 1u);
  EXPECT_EQ(rows.frame.frame, odm::EFrame::Teme);
  EXPECT_TRUE(rows.text.starts_with("2024-11-21T09:31:30.880992 ")) << rows.text;
  EXPECT_NE(rows.text.find("# OMM ISS (ZARYA) 1998-067A"), std::string::npos) << rows.text;
  // A low orbit: some 6 800 km from the centre at some 7.6 km/s.
  std::istringstream values(rows.text.substr(rows.text.find(' ')));
  double x, y, z, vx, vy, vz;
  values >> x >> y >> z >> vx >> vy >> vz;
  EXPECT_NEAR(std::hypot(x, y, z), 6790.0, 60.0);
  EXPECT_NEAR(std::hypot(vx, vy, vz), 7660.0, 60.0);
}

TEST(OdmRows, MessagesTheTableCannotTakeAreRefused) {
  const std::string opm = DataText("eme2000_tai.opm");
  struct TCase {
    std::string text;
    std::string want;  // the Russian text
  };
  const TCase cases[] = {
      {DataText("tdb.opm"), "s.opm, строка 9: TIME_SYSTEM: шкалы времени «TDB» в программе нет (есть UTC, TAI, TT, "
                            "GPS, UT1)"},
      {DataText("moon.opm"), "s.opm, строка 7: CENTER_NAME: центр «MOON» — не Земля; переводится только EARTH"},
      {[&] {
         std::string t = DataText("tod_utc.opm");
         t.replace(t.find("TIME_SYSTEM"), 0, "REF_FRAME_EPOCH = 2000-01-01T12:00:00\n");
         return t;
       }(),
       "s.opm, строка 9: REF_FRAME_EPOCH: «2000-01-01T12:00:00»: система TOD задана на эту эпоху, а программа берёт "
       "TOD на дату каждого вектора"},
      {[&] {
         std::string t = DataText("two_segments_tt.oem");
         t.replace(t.rfind("REF_FRAME = EME2000"), 19, "REF_FRAME = GCRF");
         return t;
       }(),
       "s.opm, строка 22: REF_FRAME: сегмент в системе координат «GCRF», а первый сегмент — в «EME2000»; таблица "
       "переводит строки одной системы"},
  };
  for (const TCase& c : cases) {
    const table::TMessageRead read = Read(c.text, "s.opm");
    std::string text = "(read)";
    if (const auto* f = std::get_if<odm::TOdmFault>(&read)) text = words::RussianText(*f);
    if (const auto* r = std::get_if<table::TMessageRefusal>(&read)) text = table::RussianText(*r);
    EXPECT_EQ(text, c.want);
  }
}

TEST(OdmRows, ATableOrAnElementSetIsNoMessage) {
  EXPECT_TRUE(table::LooksLikeMessage("\xEF\xBB\xBF\n  CCSDS_OEM_VERS = 2.0\n"));
  EXPECT_TRUE(table::LooksLikeMessage("<?xml version=\"1.0\"?><opm/>"));
  EXPECT_FALSE(table::LooksLikeMessage("2000-12-19 6778.137 0 0 0 7668.6 0\n"));
  EXPECT_FALSE(table::LooksLikeMessage("# CCSDS_OEM_VERS\n"));
}

}  // namespace

namespace {

// Every code has a Russian form, with the fields its English form fills.
TEST(OdmWords, EveryCodeIsWordedWithItsFields) {
  odm::TOdmFault fault;
  fault.keyword = "k1q";
  fault.value = "v2q";
  fault.expected = "w3q";
  for (int code = 0; code <= static_cast<int>(odm::EOdmError::NoBstar); ++code) {
    fault.code = static_cast<odm::EOdmError>(code);
    const char* russian = words::RussianForm(fault.code);
    ASSERT_NE(std::string(russian), "") << code;
    const std::string english = odm::FilledForm(odm::EnglishForm(fault.code), fault).value();
    const std::string filled = odm::FilledForm(russian, fault).value();
    for (const char* field : {"k1q", "v2q", "w3q"})
      EXPECT_EQ(english.find(field) == std::string::npos, filled.find(field) == std::string::npos)
          << code << ": " << filled;
  }
}

}  // namespace
