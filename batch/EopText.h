#pragma once
// The batch converter's words, in the language of the run, for the Earth
// orientation data it found itself (iau/EopSearch.h) or was told to take as
// zero, and for the outcome of eop-update (batch/EopUpdate.h).

#include "batch/EopUpdate.h"
#include "iau/EopSearch.h"

#include <string>

namespace batch {

// Where the run's data comes from, its days and, when it is old, a
// warning; said once per run on standard error. `todayMjd` for the age.
std::string FoundEopText(const iau::TFoundEop& found, int todayMjd);

// Zero Earth orientation data as --eop none asks for it: what the results
// rest on, said once per run as the choice it is.
std::string ZeroEopChosenText();

// The outcome of one file's update, one line.
std::string EopUpdateText(const TEopUpdateResult& result);

}  // namespace batch
