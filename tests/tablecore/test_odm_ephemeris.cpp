// The table's results written as an OEM: read back by odm/, every value is
// the result to the bit (the velocities in km/s with the digits of the m/s),
// in the frame and time system the rows were converted to and in; rows in
// the program's own frames, rows out of time order and rows without results
// are refused or left out and counted.

#include "OdmData.h"
#include "odm/OdmReader.h"
#include "odm/OdmWriter.h"
#include "tablecore/OdmEphemeris.h"
#include "tablecore/OdmFrames.h"
#include "tablecore/OdmRows.h"
#include "tablecore/OdmText.h"
#include "tablecore/TableRowConverter.h"
#include "text/WholeNumber.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <variant>

namespace {

using rows::EConversion;

void Convert(table::TTableStore& store, const table::TTableSettings& s) {
  store.ResetResults(rows::Info(s.conversion).results.size());
  table::TRowConverter converter(s);
  std::vector<table::TRowMessage> messages;
  converter.ConvertRun(store, 0, store.RowCount(), messages);
  store.Publish(store.RowCount(), std::move(messages));
}

table::TTableSettings SettingsOf(const table::TMessageRows& rows, EConversion conversion) {
  table::TTableSettings s;
  s.conversion = conversion;
  s.timeScale = table::RowTimeScale(rows.frame.scale);
  return s;
}

table::TMessageRows RowsOf(const std::string& name) {
  std::istringstream in(DataText(name));
  return std::get<table::TMessageRows>(table::MessageRows(in, name));
}

double Read(const std::string& t) { return text::ReadWholeNumber(t).value; }

// Every line of the segment against the store's results, to the bit.
void ExpectResults(const odm::TSegment& segment, const table::TTableStore& store) {
  ASSERT_EQ(segment.states.size(), store.RowCount());
  for (std::size_t r = 0; r < store.RowCount(); ++r) {
    const double* results = store.Results(r);
    const odm::TOemState& s = segment.states[r];
    for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(s.values[k], results[k]) << r << " " << k;
    for (std::size_t k = 3; k < 6; ++k)
      EXPECT_EQ(Read(*table::ScaledDecimal(s.texts[k], 3)), results[k]) << r << " " << k << " " << s.texts[k];
  }
}

TEST(OdmEphemeris, ResultsReadBackToTheBitInBothForms) {
  const table::TMessageRows rows = RowsOf("two_segments_tt.oem");
  table::TTableStore store;
  store.Load(rows.text);
  const table::TTableSettings s = SettingsOf(rows, EConversion::J2000ToItrs);
  Convert(store, s);
  ASSERT_EQ(store.FailedCount(), 0u);
  table::TEphemerisNames names;
  names.objectName = rows.objectName;
  names.objectId = rows.objectId;
  names.creationDate = "2024-03-02T10:00:00";
  const auto made = table::ResultsAsEphemeris(store, s, names);
  ASSERT_TRUE(std::holds_alternative<table::TEphemeris>(made));
  const table::TEphemeris& e = std::get<table::TEphemeris>(made);
  EXPECT_EQ(e.written, 3u);
  for (const std::string& text : {odm::WriteKvn(e.message), odm::WriteXml(e.message)}) {
    std::istringstream in(text);
    const odm::TMessage back = odm::ReadMessage(in, "back");
    ASSERT_EQ(back.segments.size(), 1u);
    const odm::TBlock& meta = back.segments[0].metadata;
    EXPECT_EQ(meta.ValueOf("REF_FRAME"), "ITRF2020");
    EXPECT_EQ(meta.ValueOf("TIME_SYSTEM"), "TT");
    EXPECT_EQ(meta.ValueOf("OBJECT_NAME"), "LOW ORBITER");
    EXPECT_EQ(meta.ValueOf("START_TIME"), "2024-03-01T12:00:00");
    EXPECT_EQ(meta.ValueOf("STOP_TIME"), "2024-03-01T12:02:00");
    EXPECT_EQ(back.header.ValueOf("ORIGINATOR"), "orbconv");
    ExpectResults(back.segments[0], store);
  }
}

// The table's rows of a message, converted, written and opened again as
// rows: the same texts as the results' shortest, so the round trip of
// gcrs-to-j2000 and j2000-to-gcrs is the rows' own.
TEST(OdmEphemeris, WrittenResultsOpenAsTheSameRows) {
  const table::TMessageRows rows = RowsOf("itrf2014.oem.xml");
  table::TTableStore store;
  store.Load(rows.text);
  const table::TTableSettings s = SettingsOf(rows, EConversion::ItrsToGcrs);
  Convert(store, s);
  table::TEphemerisNames names;
  names.itrfRealisation = rows.frameName;
  const auto made = table::ResultsAsEphemeris(store, s, names);
  if (const auto* r = std::get_if<table::TEphemerisRefusal>(&made)) FAIL() << table::RussianText(*r, s.conversion);
  ASSERT_EQ(store.FailedCount(), 0u) << store.Message(0);
  const auto& e = std::get<table::TEphemeris>(made);
  std::istringstream in(odm::WriteKvn(e.message));
  const table::TMessageRead read = table::MessageRows(in, "again");
  if (const auto* f = std::get_if<odm::TOdmFault>(&read)) FAIL() << f->line << " " << f->keyword << " " << f->value;
  const auto& again = std::get<table::TMessageRows>(read);
  EXPECT_EQ(again.frame.frame, odm::EFrame::Gcrs);
  table::TTableStore reread;
  reread.Load(again.text);
  ASSERT_EQ(reread.RowCount(), 2u);
  for (std::size_t r = 0; r < 2; ++r) {
    rows::TRowTokens cells;
    table::SplitTableRow(reread.Line(r), cells);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_EQ(Read(std::string(cells.tokens[k + 1].text)), store.Results(r)[k]);
  }
}

TEST(OdmEphemeris, WhatNoEphemerisHolds) {
  table::TTableStore store;
  // Rows of the date panel's six cells; the second out of order; the third
  // fails (no number).
  store.Load("2024 3 1 12 0 0.5 6778.137 0 0 0 7668.6 0\n"
             "2024 3 1 12 0 0.25 6778.137 0 0 0 7668.6 0\n"
             "2024-03-01T12:05:00 x 0 0 0 7668.6 0\n");
  table::TTableSettings s;
  s.conversion = EConversion::AskToJ2000;
  Convert(store, s);
  EXPECT_EQ(std::get<table::TEphemerisRefusal>(table::ResultsAsEphemeris(store, s, {})).reason,
            table::EEphemerisRefusal::NoMessageFrame);
  EXPECT_FALSE(table::WritesEphemeris(EConversion::GcrsToCirs));
  EXPECT_FALSE(table::WritesEphemeris(EConversion::J2000ModelDifference));
  EXPECT_TRUE(table::WritesEphemeris(EConversion::TemeToGcrs));

  s.conversion = EConversion::GcrsToJ2000;
  Convert(store, s);
  const auto order = std::get<table::TEphemerisRefusal>(table::ResultsAsEphemeris(store, s, {}));
  EXPECT_EQ(order.reason, table::EEphemerisRefusal::NotInOrder);
  EXPECT_EQ(order.line, 2u);
  EXPECT_EQ(table::RussianText(order, s.conversion),
            "строка 2: эпоха 2024-03-01T12:00:00.25 не позже эпохи строки перед ней; строки эфемерид идут по времени");

  store.Load("2024 3 1 12 0 0.5 6778.137 0 0 0 7668.6 0\n"
             "2024-03-01T12:05:00 x 0 0 0 7668.6 0\n"
             "2024-03-01t12:06:00z 6778.137 0 0 0 7668.6 0\n");
  Convert(store, s);
  const auto e = std::get<table::TEphemeris>(table::ResultsAsEphemeris(store, s, {}));
  EXPECT_EQ(e.written, 2u);
  EXPECT_EQ(e.leftOut, 1u);
  EXPECT_EQ(e.message.segments[0].states[0].epochText, "2024-03-01T12:00:00.5");
  EXPECT_EQ(e.message.segments[0].states[1].epochText, "2024-03-01T12:06:00");
  EXPECT_EQ(e.message.segments[0].metadata.ValueOf("TIME_SYSTEM"), "UTC");
}

}  // namespace
