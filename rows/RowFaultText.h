#pragma once
// A row's fault in words: the English wording, and through a front end's
// own translation its language. The forms are marked for gettext's
// extraction (ForTranslation), so the batch converter's catalogue holds
// them; the Python module takes them as they are. The table window words
// the codes in Russian itself.

#include "fault/FloatFault.h"
#include "iau/EarthOrientation.h"
#include "iau/IauReason.h"
#include "rows/Conversion.h"
#include "rows/DateReason.h"
#include "rows/IauConverter.h"
#include "rows/RowFault.h"

#include <string>
#include <vector>

namespace rows {

// Marks an English form for the catalogue's extraction; the form itself.
constexpr const char* ForTranslation(const char* form) { return form; }

// How a front end words: each English form in its language (with the same
// {} fields), a numeric fault, one of iau/'s reasons.
struct TWording {
  const char* (*translate)(const char* form);
  std::string (*fault)(const fault::EFloatFault& fault);
  std::string (*iauReason)(const iau::TIauReason& reason);
};

// The English wording: the forms as they are, the numeric faults and iau's
// reasons in English.
const TWording& EnglishWording();

// `text` quoted for a message (rows/Quoted.h).
std::string DateReasonText(const TDateError& error, const TWording& wording);

// Why the IAU frames refused a row, without the "conversion failed: " before it.
std::string IauRefusalText(const TRowRefusal& refusal, const TWording& wording);

// "conversion failed: ..." with the result named by its column of `conversion`.
std::string ConversionFailureText(const TConversionFailure& failure, EConversion conversion, const TWording& wording);

// The whole reason: `names` are the input columns' names (rows::InputColumnNames).
std::string RowFaultText(const TRowFault& fault, EConversion conversion, const std::vector<std::string>& names,
                         const TWording& wording);

// The fault's code as a word for a program that reads it ("bad_date",
// "conversion_failed"), and the code below it where there is one: the
// date's reason ("day_out_of_range"), the failure's kind ("fault",
// "domain_error", "result_not_finite", "refused"); "" where there is none.
const char* ReasonCode(const TRowFault& fault);
const char* ReasonDetailCode(const TRowFault& fault);

// The columns' names in a row, blank between: "date X Y Z Vx Vy Vz", as the
// count messages name them.
std::string ColumnList(const std::vector<std::string>& names);

// What the IAU conversions' results rest on; `eop`, the run's Earth
// orientation, tells from which day a file's values are predictions.
std::string IauNoticeText(EIauNotice notice, const TWording& wording, const iau::TEarthOrientation& eop);

}  // namespace rows
