#include "batch/IauText.h"

#include "batch/Messages.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace batch {

namespace {

// iau/'s English texts, each with {} where it puts a value: the text read
// against the form gives the values, and the translated form takes them
// back. A text longer than another that it begins with stands first.
constexpr std::array<const char*, 24> kIauTexts{{
    // The readers of the Earth orientation files (iau/FinalsReader.cpp,
    // iau/C04Reader.cpp, iau/EopLines.cpp, iau/EopTable.cpp, iau/EopFile.cpp).
    ForTranslation("columns {}-{} ({}): not a number: \"{}\""),
    ForTranslation("columns {}-{} ({}): not a whole number: \"{}\""),
    ForTranslation("columns {}-{} ({}): blank while the other values of the bulletin are given"),
    ForTranslation("columns {}-{} ({}): blank while the other offset is given"),
    ForTranslation("columns {}-{} ({}): blank"),
    ForTranslation("values after line {}, which has none: a day without data inside the series"),
    ForTranslation("read error"),
    ForTranslation("value {} ({}): not a number: \"{}\""),
    ForTranslation("value {} ({}): not a whole number: \"{}\""),
    ForTranslation("found {} values; a C04 line has 16 (EOP 14 C04) or 21 (EOP 20 C04)"),
    ForTranslation("value 4 (hour): the reader takes daily values at 0h UTC only"),
    ForTranslation("not a calendar date: {}"),
    ForTranslation("the MJD {} is not that of the date {} ({})"),
    ForTranslation("the day MJD {} does not follow the day before, MJD {}: the rows must be consecutive days"),
    ForTranslation("no rows of Earth orientation data"),
    ForTranslation("too few days of data: {}, the interpolation needs at least 4"),
    ForTranslation("cannot open the file"),
    ForTranslation("{}: no Earth orientation data for MJD {} (UTC); the file covers MJD {} to {}"),
    // The time scales and the CIP (iau/TimeScales.cpp, iau/Cip.cpp).
    ForTranslation("UTC is defined from 1960 on; the date is in {}"),
    ForTranslation("not a valid UTC date and time: {}"),
    ForTranslation("the date is outside the range of the calendar (Julian date {})"),
    ForTranslation("ERFA cannot take the UTC date"),
    ForTranslation("ERFA has no TAI - UTC for the date"),
    ForTranslation("the TT date is not a number or lies too far from J2000"),
}};

constexpr std::string_view kField = "{}";

// The values of `text` read against `form`, or nothing when the text is
// not of that form. Each value ends where the form's next words first
// stand; the last words end the text.
std::optional<std::vector<std::string>> ValuesOf(std::string_view text, std::string_view form) {
  std::vector<std::string_view> words;
  for (std::size_t at = 0;;) {
    const std::size_t field = form.find(kField, at);
    words.push_back(form.substr(at, field == std::string_view::npos ? std::string_view::npos : field - at));
    if (field == std::string_view::npos) break;
    at = field + kField.size();
  }
  if (text.substr(0, words.front().size()) != words.front()) return std::nullopt;
  std::size_t at = words.front().size();
  std::vector<std::string> values;
  for (std::size_t k = 1; k < words.size(); ++k) {
    const bool last = k + 1 == words.size();
    const std::size_t end = last ? (text.size() >= words[k].size() ? text.size() - words[k].size() : std::string_view::npos)
                                 : text.find(words[k], at);
    if (end == std::string_view::npos || end < at || (last && text.substr(end) != words[k])) return std::nullopt;
    values.emplace_back(text.substr(at, end - at));
    at = end + words[k].size();
  }
  if (at != text.size()) return std::nullopt;
  return values;
}

}  // namespace

bool KnowsIauReason(std::string_view reason) {
  for (const char* form : kIauTexts)
    if (ValuesOf(reason, form)) return true;
  return false;
}

std::string IauReasonText(std::string_view reason) {
  for (const char* form : kIauTexts) {
    const auto values = ValuesOf(reason, form);
    if (!values) continue;
    fmt::dynamic_format_arg_store<fmt::format_context> args;
    for (const std::string& v : *values) args.push_back(v);
    try {
      return fmt::vformat(Tr(form), args);
    } catch (const fmt::format_error&) {
      return std::string(reason);  // a translation whose fields do not fit: the reason as iau/ words it
    }
  }
  return std::string(reason);
}

std::string IauErrorText(const iau::TIauError& error) {
  if (const auto* file = dynamic_cast<const iau::TEopFileError*>(&error)) {
    const std::string reason = IauReasonText(file->Reason());
    if (file->Line() <= 0) return file->File() + ": " + reason;
    return file->File() + ":" + std::to_string(file->Line()) + ": " + reason;
  }
  return IauReasonText(error.what());
}

}  // namespace batch
