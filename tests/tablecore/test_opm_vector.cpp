// An OPM into and out of the main window's vectors: EME2000 into «J2000»,
// TOD into «АСК», the velocities in m/s with the message's digits, the epoch
// in UTC; the frames and time systems the window has not refused with a
// message naming them; the window's vector written back as an OPM that reads
// as the same texts.

#include "OdmData.h"
#include "odm/OdmWriter.h"
#include "tablecore/OpmVector.h"
#include "words/OdmWords.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

namespace {

using table::EWindowVector;

table::TOpmRead Read(const std::string& text, const std::string& file = "s.opm") {
  std::istringstream in(text);
  return table::ReadOpmFields(in, file);
}

std::string Refusal(const table::TOpmRead& read) {
  if (const auto* f = std::get_if<odm::TOdmFault>(&read)) return words::RussianText(*f);
  if (const auto* r = std::get_if<table::TOpmRefusal>(&read)) return table::RussianText(*r);
  return "(read)";
}

TEST(OpmVector, Eme2000IntoJ2000WithTheEpochInUtc) {
  const table::TOpmRead read = Read(DataText("eme2000_tai.opm"));
  ASSERT_TRUE(std::holds_alternative<table::TOpmFields>(read)) << Refusal(read);
  const auto& f = std::get<table::TOpmFields>(read);
  EXPECT_EQ(f.vector, EWindowVector::J2000);
  const std::array<std::string, 6> state{"6778.137", "-0.000125", "1.5E+01", "-1.2345678901234567", "7668.6", "100"};
  EXPECT_EQ(f.state, state);
  // TAI 00:00:36.25 on 1 January 2017 is the leap second's 60.25 UTC.
  const std::array<std::string, 6> date{"2016", "12", "31", "23", "59", "60.25"};
  EXPECT_EQ(f.date, date);
  EXPECT_EQ(f.objectName, "LOW ORBITER");
}

TEST(OpmVector, TodIntoTheAbsoluteVector) {
  const auto f = std::get<table::TOpmFields>(Read(DataText("tod_utc.opm")));
  EXPECT_EQ(f.vector, EWindowVector::Absolute);
  const std::array<std::string, 6> date{"2000", "12", "19", "0", "0", "0"};
  EXPECT_EQ(f.date, date);
}

TEST(OpmVector, WhatTheWindowDoesNotTake) {
  EXPECT_EQ(Refusal(Read(DataText("gcrf.opm"))),
            "s.opm, строка 8: REF_FRAME: «GCRF»: в главное окно берутся векторы EME2000 (в «J2000») и TOD (в «АСК»); "
            "вектор в этой системе переведите в окне «Таблица…» или командой orbconv-batch convert-odm");
  EXPECT_EQ(Refusal(Read(DataText("ut1.opm"))),
            "s.opm, строка 9: TIME_SYSTEM: UT1: дата главного окна — UTC, а UT1 − UTC даёт только файл параметров "
            "вращения Земли; переведите сообщение в окне «Таблица…» или командой orbconv-batch convert-odm");
  EXPECT_EQ(Refusal(Read(DataText("tdb.opm"))),
            "s.opm, строка 9: TIME_SYSTEM: шкалы времени «TDB» в программе нет (есть UTC, TAI, TT, GPS, UT1)");
  EXPECT_EQ(Refusal(Read(DataText("two_segments_tt.oem"))),
            "s.opm: это OEM, а не OPM: сообщение из многих векторов откройте в окне «Таблица…»");
  EXPECT_EQ(Refusal(Read("CCSDS_OPM_VERS = 2.0\nX = 1\n")),
            "s.opm, строка 2: OBJECT_NAME: отсутствует в блоке «метаданные»");
}

TEST(OpmVector, TheVectorWrittenReadsBackAsItsTexts) {
  table::TOpmToWrite v;
  v.vector = EWindowVector::Absolute;
  v.state = {4982.581314436271,   -1459.4041843535358, 4347.035257705366,
             -1129.9494203897154, 6416.29828422254559, 3451.3303059826827};
  v.date = {2000, 12, 19, 0, 0, 0.125};
  v.creationDate = "2024-03-02T10:00:00";
  for (const bool xml : {false, true}) {
    const auto m = std::get<odm::TMessage>(table::OpmOfVector(v));
    const std::string text = xml ? odm::WriteXml(m) : odm::WriteKvn(m);
    if (!xml) {
      EXPECT_NE(text.find("REF_FRAME            = TOD\n"), std::string::npos) << text;
      EXPECT_NE(text.find("X_DOT                = -1.1299494203897154 [km/s]\n"), std::string::npos) << text;
      EXPECT_NE(text.find("OBJECT_NAME          = UNKNOWN\n"), std::string::npos) << text;
    }
    const auto f = std::get<table::TOpmFields>(Read(text));
    EXPECT_EQ(f.vector, EWindowVector::Absolute);
    const std::array<std::string, 6> state{"4982.581314436271",   "-1459.4041843535358", "4347.035257705366",
                                           "-1129.9494203897154", "6416.298284222546",   "3451.3303059826826"};
    EXPECT_EQ(f.state, state);
    const std::array<std::string, 6> date{"2000", "12", "19", "0", "0", "0.125"};
    EXPECT_EQ(f.date, date);
  }
  v.vector = EWindowVector::Greenwich;
  const auto refused = std::get<table::TOpmRefusal>(table::OpmOfVector(v));
  EXPECT_EQ(table::RussianText(refused),
            "у системы «ГВСК» нет имени в сообщениях CCSDS: это система программы; сохраняются как OPM векторы «J2000» "
            "(EME2000) и «АСК» (TOD)");
  v.vector = EWindowVector::J2000;
  v.date = {2000, 13, 19, 0, 0, 0};
  EXPECT_EQ(std::get<table::TOpmRefusal>(table::OpmOfVector(v)).reason, table::EOpmRefusal::DateNotAnEpoch);
}

}  // namespace
