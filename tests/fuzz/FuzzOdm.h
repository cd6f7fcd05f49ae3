#pragma once
// The check both orbit data message targets share: a message read is
// written back (in the form it came in) and that text reads to the same
// text again; a message refused names a line within the text and has an
// English text. The messages of the text read all at once agree with the
// message read alone (one message where ReadMessage reads one, several where
// it refuses the second) and, written as a combined message, read back to
// the same text. Any other exception, or a crash, is a finding.

#include "odm/OdmError.h"
#include "odm/OdmErrorText.h"
#include "odm/OdmReader.h"
#include "odm/OdmWriter.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

inline void OdmRequire(bool condition) {
  if (!condition) std::abort();
}

inline void CheckRefusal(const std::string& text, const odm::TOdmError& e) {
  // Lines as XML counts them too: a CR alone ends one.
  long lines = 1;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' || (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'))) ++lines;
  OdmRequire(e.Fault().line >= 0 && e.Fault().line <= lines);
  OdmRequire(!odm::EnglishText(e.Fault()).empty());
}

// The messages of the text, all of them, against the message read alone.
inline void CheckMessages(const std::string& text, const odm::TMessage* alone) {
  std::istringstream in(text);
  std::vector<odm::TMessage> messages;
  try {
    messages = odm::ReadMessages(in, "fuzz");
  } catch (const odm::TOdmError& e) {
    OdmRequire(!alone);
    CheckRefusal(text, e);
    return;
  }
  OdmRequire(!messages.empty());
  if (alone) OdmRequire(messages.size() == 1 && odm::WriteXml(messages.front()) == odm::WriteXml(*alone));
  const std::string written = odm::WriteNdm(messages);
  std::istringstream again(written);
  OdmRequire(odm::WriteNdm(odm::ReadMessages(again, "written")) == written);
}

inline void CheckOdm(const std::string& text, bool xml) {
  std::istringstream in(text);
  odm::TMessage m;
  try {
    m = odm::ReadMessage(in, "fuzz");
  } catch (const odm::TOdmError& e) {
    CheckRefusal(text, e);
    CheckMessages(text, nullptr);
    return;
  }
  CheckMessages(text, &m);
  const std::string written = xml ? odm::WriteXml(m) : odm::WriteKvn(m);
  std::istringstream again(written);
  const odm::TMessage back = odm::ReadMessage(again, "written");
  OdmRequire((xml ? odm::WriteXml(back) : odm::WriteKvn(back)) == written);
  // The other form reads too.
  std::istringstream other(xml ? odm::WriteKvn(m) : odm::WriteXml(m));
  odm::ReadMessage(other, "other form");
}
