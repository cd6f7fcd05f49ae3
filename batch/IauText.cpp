#include "batch/IauText.h"

#include "batch/Messages.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include <array>
#include <regex>
#include <string>
#include <vector>

namespace batch {

namespace {

// An English text of iau/ as a pattern, and its form with {} for each of
// the pattern's groups, in order.
struct TIauText {
  const char* pattern;
  const char* form;
};

const std::array<TIauText, 24> kIauTexts{{
    // The readers of the Earth orientation files (iau/FinalsReader.cpp,
    // iau/C04Reader.cpp, iau/EopLines.cpp, iau/EopTable.cpp, iau/EopFile.cpp).
    {R"re(columns (\d+)-(\d+) \((.+)\): not a number: "(.*)")re",
     ForTranslation("columns {}-{} ({}): not a number: \"{}\"")},
    {R"re(columns (\d+)-(\d+) \((.+)\): not a whole number: "(.*)")re",
     ForTranslation("columns {}-{} ({}): not a whole number: \"{}\"")},
    {R"re(columns (\d+)-(\d+) \((.+)\): blank while the other values of the bulletin are given)re",
     ForTranslation("columns {}-{} ({}): blank while the other values of the bulletin are given")},
    {R"re(columns (\d+)-(\d+) \((.+)\): blank while the other offset is given)re",
     ForTranslation("columns {}-{} ({}): blank while the other offset is given")},
    {R"re(columns (\d+)-(\d+) \((.+)\): blank)re", ForTranslation("columns {}-{} ({}): blank")},
    {R"re(values after line (\d+), which has none: a day without data inside the series)re",
     ForTranslation("values after line {}, which has none: a day without data inside the series")},
    {R"re(read error)re", ForTranslation("read error")},
    {R"re(value (\d+) \((.+)\): not a number: "(.*)")re", ForTranslation("value {} ({}): not a number: \"{}\"")},
    {R"re(value (\d+) \((.+)\): not a whole number: "(.*)")re",
     ForTranslation("value {} ({}): not a whole number: \"{}\"")},
    {R"re(found (\d+) values; a C04 line has 16 \(EOP 14 C04\) or 21 \(EOP 20 C04\))re",
     ForTranslation("found {} values; a C04 line has 16 (EOP 14 C04) or 21 (EOP 20 C04)")},
    {R"re(value 4 \(hour\): the reader takes daily values at 0h UTC only)re",
     ForTranslation("value 4 (hour): the reader takes daily values at 0h UTC only")},
    {R"re(not a calendar date: (.*))re", ForTranslation("not a calendar date: {}")},
    {R"re(the MJD (\S+) is not that of the date (\S+) \((\S+)\))re",
     ForTranslation("the MJD {} is not that of the date {} ({})")},
    {R"re(the day MJD (-?\d+) does not follow the day before, MJD (-?\d+): the rows must be consecutive days)re",
     ForTranslation("the day MJD {} does not follow the day before, MJD {}: the rows must be consecutive days")},
    {R"re(no rows of Earth orientation data)re", ForTranslation("no rows of Earth orientation data")},
    {R"re(too few days of data: (\d+), the interpolation needs at least 4)re",
     ForTranslation("too few days of data: {}, the interpolation needs at least 4")},
    {R"re(cannot open the file)re", ForTranslation("cannot open the file")},
    {R"re((.*): no Earth orientation data for MJD (\S+) \(UTC\); the file covers MJD (-?\d+) to (-?\d+))re",
     ForTranslation("{}: no Earth orientation data for MJD {} (UTC); the file covers MJD {} to {}")},
    // The time scales and the CIP (iau/TimeScales.cpp, iau/Cip.cpp).
    {R"re(UTC is defined from 1960 on; the date is in (-?\d+))re",
     ForTranslation("UTC is defined from 1960 on; the date is in {}")},
    {R"re(not a valid UTC date and time: (.*))re", ForTranslation("not a valid UTC date and time: {}")},
    {R"re(the date is outside the range of the calendar \(Julian date (.*)\))re",
     ForTranslation("the date is outside the range of the calendar (Julian date {})")},
    {R"re(ERFA cannot take the UTC date)re", ForTranslation("ERFA cannot take the UTC date")},
    {R"re(ERFA has no TAI - UTC for the date)re", ForTranslation("ERFA has no TAI - UTC for the date")},
    {R"re(the TT date is not a number or lies too far from J2000)re",
     ForTranslation("the TT date is not a number or lies too far from J2000")},
}};

struct TCompiled {
  std::regex pattern;
  const char* form;
};

const std::vector<TCompiled>& Compiled() {
  static const std::vector<TCompiled> compiled = [] {
    std::vector<TCompiled> c;
    for (const TIauText& t : kIauTexts) c.push_back({std::regex(t.pattern), t.form});
    return c;
  }();
  return compiled;
}

}  // namespace

bool KnowsIauReason(std::string_view reason) {
  const std::string text(reason);
  for (const TCompiled& c : Compiled())
    if (std::regex_match(text, c.pattern)) return true;
  return false;
}

std::string IauReasonText(std::string_view reason) {
  const std::string text(reason);
  std::smatch m;
  for (const TCompiled& c : Compiled()) {
    if (!std::regex_match(text, m, c.pattern)) continue;
    fmt::dynamic_format_arg_store<fmt::format_context> groups;
    for (std::size_t k = 1; k < m.size(); ++k) groups.push_back(m[k].str());
    return fmt::vformat(Tr(c.form), groups);
  }
  return text;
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
