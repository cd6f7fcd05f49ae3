/*
 * Looks a reason up while its fields are still open, so that one translation serves every value,
 * and fills the arguments in afterwards.
 */
#include "batch/IauText.h"

#include "batch/Messages.h"
#include "iau/IauErrorText.h"

namespace batch {

std::string IauReasonText(const iau::TIauReason& reason) {
  const auto translated = iau::FilledForm(Tr(iau::EnglishForm(reason.code)), reason.arguments);
  return translated ? *translated : iau::EnglishText(reason);
}

std::string IauErrorText(const iau::TIauError& error) {
  return iau::LocationText(error) + IauReasonText(error.Reason());
}

}  // namespace batch
