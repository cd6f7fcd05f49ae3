#pragma once
// The language of the batch converter's messages: English by default, the
// user's language through gettext where its catalogue is installed
// (Russian: LANG=ru_RU.UTF-8). One language per run, the numeric faults
// included (batch/FaultText.h).

#include <fmt/format.h>

#include <string>
#include <utility>

namespace batch {

// The gettext domain, and the catalogue's file name.
inline constexpr const char* kMessageDomain = "orbconv-batch";

// Takes the user's language from the environment (LC_MESSAGES, and LC_CTYPE
// for the character set; the numeric locale stays "C") and finds the
// catalogues: `locale/` beside the program in the build tree, else
// ../share/locale from it, where the program is installed.
void StartMessages();

// `message` in the user's language; itself where no translation is known.
const char* Tr(const char* message);

// `message` of `context` in the user's language (gettext's msgctxt), for a
// text that is a message of its own elsewhere or could be: a name among
// others. Itself where no translation is known.
const char* TrIn(const char* context, const char* message);

// Marks a text that is translated later, where it is used (a table, a
// choice between two texts), so that the catalogue's extraction finds it.
constexpr const char* ForTranslation(const char* message) { return message; }

// Marks a text of a context translated later (TrIn).
constexpr const char* ForTranslationIn(const char* /*context*/, const char* message) { return message; }

// A translated message with {fmt} fields.
template <class... Args>
std::string TrFormat(const char* message, Args&&... args) {
  return fmt::format(fmt::runtime(Tr(message)), std::forward<Args>(args)...);
}

}  // namespace batch
