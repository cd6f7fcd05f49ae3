#pragma once
// iau's reasons in English: one form per code, with a {fmt} field for each
// of the reason's values in order. The forms are marked for the gettext
// extraction (ForTranslation), so a front end's catalogue holds them and it
// words a reason by filling its translated form.

#include "iau/IauError.h"
#include "iau/IauReason.h"

#include <optional>
#include <string>
#include <vector>

namespace iau {

// The English form of a code.
const char* EnglishForm(EIauReason code);

// `form` with its fields filled by `arguments`; nothing when they do not
// fit it (a translation with other fields).
std::optional<std::string> FilledForm(const char* form, const std::vector<TIauArgument>& arguments);

// The reason in English.
std::string EnglishText(const TIauReason& reason);

// "FILE:LINE: ", or "FILE: " for the whole file (`line` 0).
std::string LocationText(const std::string& file, int line);

// The location of a TEopFileError, nothing for another error.
std::string LocationText(const TIauError& error);

// The whole message: "FILE:LINE: reason" for a file's line, the reason
// alone for an error that names no file.
std::string EnglishText(const TIauError& error);

}  // namespace iau
