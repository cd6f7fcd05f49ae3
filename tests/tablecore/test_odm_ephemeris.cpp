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

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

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

namespace {

struct TStreamed {
  std::variant<table::TEphemerisWritten, table::TEphemerisRefusal> outcome;
  std::string text;
  std::size_t largestPiece = 0;
  std::vector<std::size_t> walked;  // what carryOn was told
};

// The results written through the streaming writer into a string;
// `stopAfter` calls of carryOn go on, the next stops.
TStreamed Stream(const table::TTableStore& store, const table::TTableSettings& s, const table::TEphemerisNames& names,
                 odm::EForm form, std::size_t stopAfter = SIZE_MAX) {
  TStreamed out;
  odm::TOemStreamWriter writer(form, [&out](std::string_view piece) {
    out.text += piece;
    out.largestPiece = std::max(out.largestPiece, piece.size());
    return true;
  });
  out.outcome = table::WriteResultsAsEphemeris(store, s, names, writer, [&out, stopAfter](std::size_t rows) {
    out.walked.push_back(rows);
    return out.walked.size() <= stopAfter;
  });
  EXPECT_TRUE(writer.Finish());
  return out;
}

// Rows of GCRS states a second apart from 2024-03-01T00:00:00, every
// `failEvery`-th without a number (not converted, so left out).
std::string SecondRows(std::size_t count, std::size_t failEvery) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t h = i / 3600, m = i / 60 % 60, sec = i % 60;
    const char* x = i % failEvery == failEvery - 1 ? "x" : "6778.137";
    std::array<char, 128> line{};
    std::snprintf(line.data(), line.size(), "2024-03-01T%02zu:%02zu:%02zu.25 %s %.17g 0 0 7668.6 %.17g\n", h, m, sec, x,
                  0.5 * double(i), 1e-3 * double(i));
    text += line.data();
  }
  return text;
}

// The streamed message is the text of the whole message's writers, in both
// forms: for the fixtures' messages and for a table of many rows, which
// reaches the sink in pieces far smaller than the whole while carryOn is
// told the rows walked.
TEST(OdmEphemerisStream, TheTextOfTheWholeMessageInPieces) {
  struct TCase {
    std::string name;
    std::string rows;
    EConversion conversion;
    iau::ETimeScale scale;
    std::string itrf;
  };
  const table::TMessageRows tt = RowsOf("two_segments_tt.oem");
  const table::TMessageRows itrf = RowsOf("itrf2014.oem.xml");
  const TCase cases[] = {
      {"two segments", tt.text, EConversion::J2000ToItrs, table::RowTimeScale(tt.frame.scale), ""},
      {"ITRF2014", itrf.text, EConversion::ItrsToGcrs, table::RowTimeScale(itrf.frame.scale), itrf.frameName},
      {"many rows", SecondRows(30000, 1000), EConversion::GcrsToTod, iau::ETimeScale::Tai, ""},
  };
  for (const TCase& c : cases) {
    table::TTableStore store;
    store.Load(c.rows);
    table::TTableSettings s;
    s.conversion = c.conversion;
    s.timeScale = c.scale;
    Convert(store, s);
    table::TEphemerisNames names;
    names.objectName = "SAT <1>";
    names.itrfRealisation = c.itrf;
    names.creationDate = "2024-03-02T10:00:00";
    const auto whole = table::ResultsAsEphemeris(store, s, names);
    ASSERT_TRUE(std::holds_alternative<table::TEphemeris>(whole)) << c.name;
    const table::TEphemeris& e = std::get<table::TEphemeris>(whole);
    for (const odm::EForm form : {odm::EForm::Kvn, odm::EForm::Xml}) {
      SCOPED_TRACE(c.name + (form == odm::EForm::Xml ? " XML" : " KVN"));
      const TStreamed streamed = Stream(store, s, names, form);
      ASSERT_TRUE(std::holds_alternative<table::TEphemerisWritten>(streamed.outcome));
      const auto& written = std::get<table::TEphemerisWritten>(streamed.outcome);
      EXPECT_EQ(streamed.text, form == odm::EForm::Xml ? odm::WriteXml(e.message) : odm::WriteKvn(e.message));
      EXPECT_EQ(written.written, e.written);
      EXPECT_EQ(written.leftOut, e.leftOut);
      EXPECT_FALSE(written.stopped);
      EXPECT_EQ(written.frameName, e.message.segments[0].metadata.ValueOf("REF_FRAME"));
      EXPECT_EQ(written.timeSystem, e.message.segments[0].metadata.ValueOf("TIME_SYSTEM"));
      ASSERT_FALSE(streamed.walked.empty());
      EXPECT_EQ(streamed.walked.back(), store.RowCount());
      EXPECT_TRUE(std::is_sorted(streamed.walked.begin(), streamed.walked.end()));
    }
  }
  // The many rows: 30 left out, in pieces of at most a small part of the
  // text.
  table::TTableStore store;
  store.Load(SecondRows(30000, 1000));
  table::TTableSettings s;
  s.conversion = EConversion::GcrsToJ2000;
  Convert(store, s);
  const TStreamed streamed = Stream(store, s, {}, odm::EForm::Xml);
  EXPECT_EQ(std::get<table::TEphemerisWritten>(streamed.outcome).leftOut, 30u);
  EXPECT_GT(streamed.text.size(), 100 * streamed.largestPiece) << streamed.largestPiece;
  EXPECT_EQ(streamed.walked.size(), 30000 / table::kEphemerisRowsPerRun + 1);

  // carryOn's false stops the writing after the rows of the runs before.
  const TStreamed stopped = Stream(store, s, {}, odm::EForm::Kvn, 2);
  const auto& part = std::get<table::TEphemerisWritten>(stopped.outcome);
  EXPECT_TRUE(part.stopped);
  EXPECT_EQ(part.written + part.leftOut, 3 * table::kEphemerisRowsPerRun);
  EXPECT_EQ(stopped.walked.size(), 3u);
}

// What the streaming writer refuses is what the whole message refuses, at
// the same row: found before any line (no converted row, the first row's
// date), or on the way (a row out of order, the last row's date).
TEST(OdmEphemerisStream, RefusesAsTheWholeMessage) {
  struct TCase {
    const char* rows;
    table::EEphemerisRefusal reason;
    std::uint64_t line;
  };
  const TCase cases[] = {
      {"2024-03-01T12:00:00 x 0 0 0 7668.6 0\n", table::EEphemerisRefusal::NoConvertedRow, 0},
      {"2024-03-01T12:00:00 6778.137 0 0 0 7668.6 0\n"
       "2024-03-01T12:00:00 6778.137 0 0 0 7668.6 0\n"
       "2024-03-01T12:00:01 6778.137 0 0 0 7668.6 0\n",
       table::EEphemerisRefusal::NotInOrder, 2},
      {"2024-03-01T11:59 6778.137 0 0 0 7668.6 0\n"
       "2024-03-01T12:00:01 6778.137 0 0 0 7668.6 0\n",
       table::EEphemerisRefusal::NotAnEpoch, 1},
      // Out of order before a last date that is no epoch (an ISO time
      // without its seconds): the first fault.
      {"2024-03-01T12:00:02 6778.137 0 0 0 7668.6 0\n"
       "2024-03-01T12:00:01 6778.137 0 0 0 7668.6 0\n"
       "2024-03-01T12:03 6778.137 0 0 0 7668.6 0\n",
       table::EEphemerisRefusal::NotInOrder, 2},
      {"2024-03-01T12:00:01 6778.137 0 0 0 7668.6 0\n"
       "2024-03-01T12:03 6778.137 0 0 0 7668.6 0\n",
       table::EEphemerisRefusal::NotAnEpoch, 2},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.rows);
    table::TTableStore store;
    store.Load(c.rows);
    table::TTableSettings s;
    s.conversion = EConversion::GcrsToJ2000;
    Convert(store, s);
    const auto made = table::ResultsAsEphemeris(store, s, {});
    ASSERT_TRUE(std::holds_alternative<table::TEphemerisRefusal>(made));
    const auto whole = std::get<table::TEphemerisRefusal>(made);
    EXPECT_EQ(whole.reason, c.reason);
    EXPECT_EQ(whole.line, c.line);
    const TStreamed streamed = Stream(store, s, {}, odm::EForm::Kvn);
    ASSERT_TRUE(std::holds_alternative<table::TEphemerisRefusal>(streamed.outcome));
    const auto& refusal = std::get<table::TEphemerisRefusal>(streamed.outcome);
    EXPECT_EQ(refusal.reason, whole.reason);
    EXPECT_EQ(refusal.line, whole.line);
    EXPECT_EQ(refusal.text, whole.text);
  }
}

}  // namespace
