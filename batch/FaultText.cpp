#include "batch/FaultText.h"

#include "batch/Messages.h"
#include "fault/FaultText.h"

namespace batch {

namespace {

// An English form in the run's language. The forms are the message ids: the
// catalogue's extraction reads fault/FaultText.cpp for them. The empty form of
// a value no enumeration holds stays empty (gettext would give the
// catalogue's header for it).
const char* TrForm(const char* english) { return *english ? Tr(english) : english; }

const char* KindForm(fault::FaultKind kind) { return TrForm(fault::EnglishKind(kind)); }
const char* PlaceForm(fault::EFaultPlace place) { return TrForm(fault::EnglishForm(place)); }
const char* DetailForm(fault::EFaultDetail detail) { return TrForm(fault::EnglishForm(detail)); }
const char* ConsequenceForm(fault::EFaultConsequence consequence) { return TrForm(fault::EnglishForm(consequence)); }

constexpr fault::TFaultForms kRunForms{KindForm, PlaceForm, DetailForm, ConsequenceForm};

}  // namespace

std::string FaultText(const fault::EFloatFault& fault) { return fault::ComposeFaultText(fault.Codes(), kRunForms); }

}  // namespace batch
