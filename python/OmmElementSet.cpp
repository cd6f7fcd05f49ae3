#include "python/OmmElementSet.h"

#include "odm/Epoch.h"
#include "odm/FrameMapping.h"
#include "odm/OmmMeanElements.h"
#include "text/WholeNumber.h"

namespace pyorbconv {

std::variant<tle::TTle, TOmmRefusal> ElementSetOfOmm(const TOdmCore& omm) {
  const odm::TMessage& m = omm.message;
  const odm::TSegment& s = m.segments.at(0);
  const odm::TBlock& meta = s.metadata;
  const odm::TFrameAndScale frame = odm::MapFrame(meta, omm.file);
  const auto lineOf = [&](const char* keyword) {
    const odm::TEntry* e = meta.Find(keyword);
    return e ? e->line : meta.line;
  };
  if (frame.frame != odm::EFrame::Teme)
    return TOmmRefusal{lineOf("REF_FRAME"), "REF_FRAME", "frame_not_teme",
                       "REF_FRAME: SGP4's mean elements are of TEME, not \"" + meta.ValueOf("REF_FRAME") + "\""};
  if (frame.scale != odm::ETimeScale::Utc)
    return TOmmRefusal{lineOf("TIME_SYSTEM"), "TIME_SYSTEM", "time_system_not_utc",
                       "TIME_SYSTEM: SGP4's epochs are UTC, not \"" + meta.ValueOf("TIME_SYSTEM") + "\""};
  tle::TTle t;
  t.elements = odm::Sgp4Elements(m, omm.file);
  t.name = meta.ValueOf("OBJECT_NAME");
  t.internationalDesignator = meta.ValueOf("OBJECT_ID");
  if (const odm::TBlock* p = s.FindBlock(odm::EBlock::TleParameters)) {
    t.catalogNumber = p->ValueOf("NORAD_CAT_ID");
    const auto whole = [&](const char* keyword) { return text::ReadWholeInteger(p->ValueOf(keyword)).value_or(0); };
    t.catalogNumberValue = whole("NORAD_CAT_ID");
    t.ephemerisType = whole("EPHEMERIS_TYPE");
    t.elementSetNumber = whole("ELEMENT_SET_NO");
    t.revolutionNumber = whole("REV_AT_EPOCH");
    const std::string classification = p->ValueOf("CLASSIFICATION_TYPE");
    if (!classification.empty()) t.classification = classification[0];
  }
  // The year and the day of the year, as a TLE gives its epoch.
  const std::string epoch = s.FindBlock(odm::EBlock::MeanElements)->ValueOf("EPOCH");
  t.epochYear = std::stoi(epoch.substr(0, 4));
  const auto newYear = odm::ReadEpoch(epoch.substr(0, 4) + "-001T00:00:00");
  t.epochDay = t.elements.epochJd - newYear->day + 1.0 + t.elements.epochJdFraction;
  t.firstLine = 1;
  return t;
}

}  // namespace pyorbconv
