// Malformed messages, one per rule, each with the error's code, line and
// keyword; and the English text that names the file.
#include "OdmText.h"
#include "odm/OdmErrorText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using odm::EOdmError;

// A valid OPM; each case changes one line of it.
const std::string kOpm = "CCSDS_OPM_VERS = 3.0\n"                 // 1
                         "CREATION_DATE = 2000-01-01T00:00:00\n"  // 2
                         "ORIGINATOR = ME\n"                      // 3
                         "OBJECT_NAME = SAT\n"                    // 4
                         "OBJECT_ID = 2000-001A\n"                // 5
                         "CENTER_NAME = EARTH\n"                  // 6
                         "REF_FRAME = GCRF\n"                     // 7
                         "TIME_SYSTEM = UTC\n"                    // 8
                         "EPOCH = 2000-01-01T00:00:00\n"          // 9
                         "X = 1 [km]\n"                           // 10
                         "Y = 2\n"                                // 11
                         "Z = 3\n"                                // 12
                         "X_DOT = 4\n"                            // 13
                         "Y_DOT = 5\n"                            // 14
                         "Z_DOT = 6\n";                           // 15

std::string Replaced(const std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? text : text.substr(0, at) + to + text.substr(at + from.size());
}

const std::string kOem = "CCSDS_OEM_VERS = 2.0\n"  // 1
                         "CREATION_DATE = 2000-01-01T00:00:00\n"
                         "ORIGINATOR = ME\n"
                         "META_START\n"  // 4
                         "OBJECT_NAME = SAT\n"
                         "OBJECT_ID = 2000-001A\n"
                         "CENTER_NAME = EARTH\n"
                         "REF_FRAME = EME2000\n"
                         "TIME_SYSTEM = UTC\n"
                         "START_TIME = 2000-01-01T00:00:00\n"  // 10
                         "STOP_TIME = 2000-01-01T00:01:00\n"
                         "META_STOP\n"                         // 12
                         "2000-01-01T00:00:00 1 2 3 4 5 6\n"   // 13
                         "2000-01-01T00:01:00 1 2 3 4 5 6\n";  // 14

const std::string kXmlOpm =
    "<?xml version=\"1.0\"?>\n"
    "<opm id=\"CCSDS_OPM_VERS\" version=\"2.0\">\n"  // 2
    "<header><CREATION_DATE>2000-01-01T00:00:00</CREATION_DATE><ORIGINATOR>ME</ORIGINATOR></header>\n"
    "<body><segment><metadata><OBJECT_NAME>SAT</OBJECT_NAME><OBJECT_ID>A</OBJECT_ID>\n"  // 4
    "<CENTER_NAME>EARTH</CENTER_NAME><REF_FRAME>GCRF</REF_FRAME><TIME_SYSTEM>UTC</TIME_SYSTEM></metadata>\n"
    "<data><stateVector><EPOCH>2000-01-01T00:00:00</EPOCH><X units=\"km\">1</X><Y>2</Y><Z>3</Z>\n"  // 6
    "<X_DOT>4</X_DOT><Y_DOT>5</Y_DOT><Z_DOT>6</Z_DOT></stateVector></data></segment></body></opm>\n";

const std::string kXmlOem =
    "<?xml version=\"1.0\"?>\n"
    "<oem id=\"CCSDS_OEM_VERS\" version=\"2.0\">\n"  // 2
    "<header><CREATION_DATE>2000-01-01T00:00:00</CREATION_DATE><ORIGINATOR>ME</ORIGINATOR></header>\n"
    "<body><segment><metadata><OBJECT_NAME>SAT</OBJECT_NAME><OBJECT_ID>A</OBJECT_ID><CENTER_NAME>EARTH</CENTER_NAME>\n"
    "<REF_FRAME>GCRF</REF_FRAME><TIME_SYSTEM>UTC</TIME_SYSTEM><START_TIME>2000-01-01T00:00:00</START_TIME>\n"
    "<STOP_TIME>2000-01-01T00:01:00</STOP_TIME></metadata><data>\n"  // 6
    "<stateVector><EPOCH>2000-01-01T00:00:00</EPOCH><X units=\"km\">1</X><Y>2</Y><Z>3</Z>\n"
    "<X_DOT>4</X_DOT><Y_DOT>5</Y_DOT><Z_DOT>6</Z_DOT></stateVector></data></segment></body></oem>\n";  // 8

// A combined message of the two XML messages above, each on its lines.
std::string Ndm(const std::string& before, const std::string& between = {}, const std::string& oem = kXmlOem) {
  return "<?xml version=\"1.0\"?>\n<ndm>\n" + before + kXmlOpm.substr(kXmlOpm.find("<opm")) + between +
         oem.substr(oem.find("<oem")) + "</ndm>\n";
}

struct Case {
  const char* rule;
  std::string text;
  EOdmError code;
  int line;
  const char* keyword;
};

std::vector<Case> Cases() {
  return {
      {"starts with another keyword", Replaced(kOpm, "CCSDS_OPM_VERS = 3.0", "CCSDS_XYZ_VERS = 3.0"),
       EOdmError::NotAMessage, 1, ""},
      {"empty file", "", EOdmError::NotAMessage, 0, ""},
      {"version 1.0", Replaced(kOpm, "= 3.0", "= 1.0"), EOdmError::UnsupportedVersion, 1, "CCSDS_OPM_VERS"},
      {"mandatory ORIGINATOR missing", Replaced(kOpm, "ORIGINATOR = ME\n", ""), EOdmError::MissingKeyword, 3,
       "ORIGINATOR"},
      {"mandatory Z_DOT missing at the end", Replaced(kOpm, "Z_DOT = 6\n", ""), EOdmError::MissingKeyword, 14, "Z_DOT"},
      {"whole state vector missing", kOpm.substr(0, kOpm.find("EPOCH")), EOdmError::MissingKeyword, 8, "EPOCH"},
      {"keyword out of order in a block", Replaced(kOpm, "Y = 2\nZ = 3\n", "Z = 3\nY = 2\n"),
       EOdmError::KeywordOutOfPlace, 12, "Y"},
      {"metadata keyword among the data", Replaced(kOpm, "Y = 2\n", "Y = 2\nOBJECT_ID = B\n"),
       EOdmError::KeywordOutOfPlace, 12, "OBJECT_ID"},
      {"keyword given twice", Replaced(kOpm, "Y = 2\n", "Y = 2\nY = 2\n"), EOdmError::DuplicateKeyword, 12, "Y"},
      {"keyword of another message", Replaced(kOpm, "Z_DOT = 6\n", "Z_DOT = 6\nMEAN_MOTION = 1\n"),
       EOdmError::UnknownKeyword, 16, "MEAN_MOTION"},
      {"both anomalies",
       kOpm + "SEMI_MAJOR_AXIS = 7000\nECCENTRICITY = 0\nINCLINATION = 0\nRA_OF_ASC_NODE = 0\n"
              "ARG_OF_PERICENTER = 0\nTRUE_ANOMALY = 0\nMEAN_ANOMALY = 0\nGM = 398600\n",
       EOdmError::KeywordOutOfPlace, 22, "MEAN_ANOMALY"},
      {"incomplete maneuver before the next",
       kOpm + "MAN_EPOCH_IGNITION = 2000-01-01T00:00:00\nMAN_DURATION = 1\n"
              "MAN_EPOCH_IGNITION = 2000-01-01T00:00:00\n",
       EOdmError::MissingKeyword, 18, "MAN_DELTA_MASS"},
      {"not a number", Replaced(kOpm, "Y = 2", "Y = 2,5"), EOdmError::NotANumber, 11, "Y"},
      {"no value", Replaced(kOpm, "Y = 2", "Y ="), EOdmError::EmptyValue, 11, "Y"},
      {"not an epoch", Replaced(kOpm, "EPOCH = 2000-01-01T00:00:00", "EPOCH = 2000-01-01"), EOdmError::NotAnEpoch, 9,
       "EPOCH"},
      {"unit missing is allowed, another is not", Replaced(kOpm, "Y = 2", "Y = 2 [km/s]"), EOdmError::WrongUnit, 11,
       "Y"},
      {"unit not the standard's", Replaced(kOpm, "X = 1 [km]", "X = 1 [m]"), EOdmError::WrongUnit, 10, "X"},
      {"unit on a keyword without one", kOpm + "SEMI_MAJOR_AXIS = 7000\nECCENTRICITY = 0 [deg]\n",
       EOdmError::UnitNotWanted, 17, "ECCENTRICITY"},
      {"not KEYWORD = VALUE", Replaced(kOpm, "Y = 2", "Y 2"), EOdmError::NotKeywordValue, 11, ""},
      {"lower-case keyword", Replaced(kOpm, "Y = 2", "y = 2"), EOdmError::NotKeywordValue, 11, ""},
      {"control character", Replaced(kOpm, "ORIGINATOR = ME", "ORIGINATOR = M\x01E"), EOdmError::BadCharacter, 3, ""},
      {"CR inside a line", Replaced(kOpm, "OBJECT_ID = 2000-001A", "OBJECT_ID = 2000\r001A"), EOdmError::BadCharacter,
       5, ""},
      {"not UTF-8", Replaced(kOpm, "OBJECT_NAME = SAT", "OBJECT_NAME = SAT \xC0\xAF"), EOdmError::BadCharacter, 4, ""},
      {"line too long", Replaced(kOpm, "ORIGINATOR = ME", "ORIGINATOR = " + std::string(5000, 'M')),
       EOdmError::LineTooLong, 3, ""},
      {"OEM without a segment", kOem.substr(0, kOem.find("META_START")), EOdmError::NoSegment, 3, ""},
      {"OEM ephemeris line of 5 numbers", Replaced(kOem, "00:01:00 1 2 3 4 5 6", "00:01:00 1 2 3 4 5"),
       EOdmError::DataLineFieldCount, 14, ""},
      {"OEM ephemeris number", Replaced(kOem, "00:01:00 1 2 3", "00:01:00 1 2 x"), EOdmError::NotANumber, 14, "Z"},
      {"OEM ephemeris epoch", Replaced(kOem, "2000-01-01T00:01:00 1", "2000-01-01T0:01:00 1"), EOdmError::NotAnEpoch,
       14, "EPOCH"},
      {"OEM comment between lines", Replaced(kOem, "6\n2000", "6\nCOMMENT late\n2000"), EOdmError::CommentOutOfPlace,
       14, "COMMENT"},
      {"OEM comment after the last line", kOem + "COMMENT the end\n", EOdmError::CommentOutOfPlace, 15, "COMMENT"},
      {"OEM keyword among lines", kOem + "OBJECT_NAME = X\n", EOdmError::KeywordOutOfPlace, 15, "OBJECT_NAME"},
      {"OEM line before META_STOP", Replaced(kOem, "META_STOP\n", ""), EOdmError::DataLineOutOfPlace, 12, ""},
      {"OEM META_STOP missing at the end", kOem.substr(0, kOem.find("META_STOP")), EOdmError::MissingKeyword, 11,
       "META_STOP"},
      {"OEM covariance row short", kOem + "COVARIANCE_START\nEPOCH = 2000-01-01T00:00:00\n1\n2 3\n4 5\n",
       EOdmError::CovarianceRowCount, 19, ""},
      {"OEM covariance without EPOCH", kOem + "COVARIANCE_START\n1\n", EOdmError::MissingKeyword, 16, "EPOCH"},
      {"OEM covariance incomplete", kOem + "COVARIANCE_START\nEPOCH = 2000-01-01T00:00:00\n1\nCOVARIANCE_STOP\n",
       EOdmError::MissingKeyword, 18, "CY_X"},
      {"OEM marker out of place", Replaced(kOem, "META_START\n", "META_START\nCOVARIANCE_STOP\n"),
       EOdmError::MarkerOutOfPlace, 5, "COVARIANCE_STOP"},
      {"XML not well formed", Replaced(kXmlOpm, "</ORIGINATOR>", "</ORIGINATR>"), EOdmError::XmlSyntax, 3, ""},
      {"XML keyword in another block's element", Replaced(kXmlOpm, "<Y>2</Y>", "<Y>2</Y><OBJECT_ID>B</OBJECT_ID>"),
       EOdmError::KeywordOutOfPlace, 6, "OBJECT_ID"},
      {"XML element in the wrong block", Replaced(kXmlOpm, "<header>", "<header><OBJECT_NAME>A</OBJECT_NAME>"),
       EOdmError::XmlElementOutOfPlace, 3, "OBJECT_NAME"},
      {"XML unit", Replaced(kXmlOpm, "units=\"km\"", "units=\"m\""), EOdmError::WrongUnit, 6, "X"},
      {"XML block in the header", Replaced(kXmlOpm, "<header>", "<header><stateVector/>"),
       EOdmError::XmlElementOutOfPlace, 3, "stateVector"},
      {"XML document type", "<?xml version=\"1.0\"?>\n<!DOCTYPE opm [<!ENTITY a \"b\">]>\n<opm/>\n",
       EOdmError::XmlDoctype, 2, ""},
      {"XML other root", "<odm><opm/></odm>", EOdmError::NotAMessage, 1, ""},
      {"XML combined message of two", "<ndm>" + kXmlOpm.substr(kXmlOpm.find("<opm")) + "<opm/></ndm>",
       EOdmError::XmlElementOutOfPlace, 7, "opm"},
      {"XML value over two lines", Replaced(kXmlOpm, "<OBJECT_ID>A</OBJECT_ID>", "<OBJECT_ID>A\nB</OBJECT_ID>"),
       EOdmError::XmlSyntax, 5, "OBJECT_ID"},
      {"XML user-defined name KVN cannot write",
       Replaced(kXmlOpm, "</stateVector>",
                "</stateVector><userDefinedParameters><USER_DEFINED parameter=\"A B\">1"
                "</USER_DEFINED></userDefinedParameters>"),
       EOdmError::UnknownKeyword, 7, "USER_DEFINED_A B"},
      {"XML value missing", Replaced(kXmlOpm, "<Y>2</Y>", "<Y></Y>"), EOdmError::EmptyValue, 6, "Y"},
      {"XML state unit not the standard's", Replaced(kXmlOem, "<Y>2</Y>", "<Y units=\"m\">2</Y>"), EOdmError::WrongUnit,
       7, "Y"},
      {"XML state unit empty", Replaced(kXmlOem, "<Z>3</Z>", "<Z units=\"\">3</Z>"), EOdmError::WrongUnit, 7, "Z"},
      {"XML unit KVN cannot hold",
       Replaced(kXmlOpm, "</stateVector>",
                "</stateVector><userDefinedParameters><USER_DEFINED parameter=\"A\" units=\"a [b\">1"
                "</USER_DEFINED></userDefinedParameters>"),
       EOdmError::XmlSyntax, 7, "USER_DEFINED"},
      {"XML state epoch with a unit", Replaced(kXmlOem, "<EPOCH>", "<EPOCH units=\"s\">"), EOdmError::UnitNotWanted, 7,
       "EPOCH"},
  };
}

TEST(Errors, OnePerRule) {
  for (const Case& c : Cases()) {
    try {
      ReadText(c.text, "bad.odm");
      ADD_FAILURE() << c.rule << ": read without an error";
    } catch (const odm::TOdmError& e) {
      EXPECT_EQ(e.Code(), c.code) << c.rule << ": " << e.what();
      EXPECT_EQ(e.Fault().line, c.line) << c.rule << ": " << e.what();
      EXPECT_EQ(e.Fault().keyword, c.keyword) << c.rule << ": " << e.what();
      EXPECT_EQ(e.Fault().file, "bad.odm") << c.rule;
    }
  }
}

// Combined messages read by ReadMessages: the error of any message, with its
// line; what the ndm itself holds out of place.
std::vector<Case> CombinedCases() {
  return {
      {"comment after a message", Ndm("", "<COMMENT>late</COMMENT>\n"), EOdmError::XmlElementOutOfPlace, 9, "COMMENT"},
      {"MESSAGE_ID twice", Ndm("<MESSAGE_ID>A</MESSAGE_ID><MESSAGE_ID>B</MESSAGE_ID>\n"), EOdmError::DuplicateKeyword,
       3, "MESSAGE_ID"},
      {"unit on the ndm's comment", Ndm("<COMMENT units=\"km\">A</COMMENT>\n"), EOdmError::UnitNotWanted, 3, "COMMENT"},
      {"a message of another kind", Ndm("", "<tdm/>\n"), EOdmError::NotAMessage, 9, ""},
      {"an error in the second message", Ndm("", "", Replaced(kXmlOem, "<Y>2</Y>", "<Y units=\"m\">2</Y>")),
       EOdmError::WrongUnit, 14, "Y"},
      {"no message", "<ndm><COMMENT>empty</COMMENT></ndm>", EOdmError::NotAMessage, 1, ""},
      {"text after the ndm", Ndm("") + "<ndm/>", EOdmError::XmlSyntax, 17, ""},
  };
}

TEST(Errors, CombinedMessages) {
  for (const Case& c : CombinedCases()) {
    try {
      std::istringstream in(c.text);
      odm::ReadMessages(in, "bad.ndm");
      ADD_FAILURE() << c.rule << ": read without an error";
    } catch (const odm::TOdmError& e) {
      EXPECT_EQ(e.Code(), c.code) << c.rule << ": " << e.what();
      EXPECT_EQ(e.Fault().line, c.line) << c.rule << ": " << e.what();
      EXPECT_EQ(e.Fault().keyword, c.keyword) << c.rule << ": " << e.what();
    }
  }
  // The bases read: two messages.
  std::istringstream in(Ndm("<MESSAGE_ID>A</MESSAGE_ID>\n"));
  EXPECT_EQ(odm::ReadMessages(in, "good.ndm").size(), 2u);
}

TEST(Errors, TheValidBasesRead) {
  EXPECT_EQ(ReadText(kOpm).segments.size(), 1u);
  EXPECT_EQ(ReadText(kOem).segments.at(0).states.size(), 2u);
  EXPECT_EQ(ReadText(kXmlOpm).segments.at(0).data.at(0).ValueOf("Z_DOT"), "6");
  // One message in a combined message, as catalogues give them.
  const std::string ndm = "<?xml version=\"1.0\"?>\n<ndm xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">" +
                          kXmlOpm.substr(kXmlOpm.find("<opm")) + "</ndm>\n";
  EXPECT_EQ(ReadText(ndm).segments.at(0).data.at(0).ValueOf("Z_DOT"), "6");
}

TEST(Errors, EnglishTextNamesFileLineKeywordAndUnits) {
  try {
    ReadText(Replaced(kOpm, "X = 1 [km]", "X = 1 [m]"), "state.opm");
    FAIL();
  } catch (const odm::TOdmError& e) {
    EXPECT_STREQ(e.what(), "state.opm:10: X: the unit [m] is not the standard's [km]");
  }
  for (int code = 0; code <= static_cast<int>(EOdmError::NoBstar); ++code)
    EXPECT_STRNE(odm::EnglishForm(static_cast<EOdmError>(code)), "") << code;
}

}  // namespace
