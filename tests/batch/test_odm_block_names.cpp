// The blocks the reader names in its errors are the names the batch
// converter translates: every block of the three messages' rules, and the
// names the reader gives of its own (found by reading messages that fail
// there). A name missing from the list would reach a Russian run in English.

#include "batch/OdmBlockNames.h"
#include "odm/OdmReader.h"
#include "odm/Schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

bool Translated(const std::string& name) {
  const auto names = batch::OdmBlockNames();
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(OdmBlockNames, EveryBlockTheReaderNamesIsTranslated) {
  for (const odm::EMessage type : {odm::EMessage::Opm, odm::EMessage::Omm, odm::EMessage::Oem})
    for (const odm::TBlockRules& block : odm::BlocksOf(type)) EXPECT_TRUE(Translated(block.name)) << block.name;

  const std::string oem = "CCSDS_OEM_VERS = 2.0\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = TEST\n"
                          "META_START\nOBJECT_NAME = SAT\nOBJECT_ID = 2020-001A\nCENTER_NAME = EARTH\n"
                          "REF_FRAME = GCRF\nTIME_SYSTEM = UTC\nSTART_TIME = 2024-01-01T00:00:00\n"
                          "STOP_TIME = 2024-01-01T00:01:00\n";
  const std::string line = "2024-01-01T00:00:00 7000 0 0 0 7.5 0\n";
  struct TCase {
    std::string text;
    odm::EOdmError code;
  };
  const TCase cases[] = {
      {oem, odm::EOdmError::MissingKeyword},  // no META_STOP
      {oem + "META_STOP\n" + line + "INTERPOLATION = HERMITE\n", odm::EOdmError::KeywordOutOfPlace},
      {oem + "META_STOP\n" + line + "COVARIANCE_START\nCOV_REF_FRAME = GCRF\n", odm::EOdmError::MissingKeyword},
      {oem + "META_STOP\n" + line + "COVARIANCE_START\nEPOCH = 2024-01-01T00:00:00\n1\n",
       odm::EOdmError::MissingKeyword},
  };
  for (const TCase& c : cases) {
    std::istringstream in(c.text);
    try {
      odm::ReadMessage(in, "test.oem");
      ADD_FAILURE() << "read: " << c.text;
    } catch (const odm::TOdmError& error) {
      EXPECT_EQ(error.Code(), c.code) << error.what();
      EXPECT_TRUE(Translated(error.Fault().value)) << error.what();
    }
  }
}

// Only the block a keyword is out of place after or missing in is
// translated: the same words as another code's value stay as read.
TEST(OdmBlockNames, OnlyTheBlockOfTheTwoCodesIsTranslated) {
  odm::TOdmFault fault;
  fault.code = odm::EOdmError::NotANumber;
  fault.keyword = "X";
  fault.value = "the header";
  EXPECT_EQ(batch::WithBlockNameTranslated(fault).value, "the header");
  // Without a catalogue the name stays English.
  fault.code = odm::EOdmError::MissingKeyword;
  EXPECT_EQ(batch::WithBlockNameTranslated(fault).value, "the header");
}

}  // namespace
