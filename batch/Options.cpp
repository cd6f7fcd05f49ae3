#include "batch/Options.h"

#include "batch/RowWords.h"

#include "rows/IsoDate.h"
#include "batch/Messages.h"
#include "rows/RowText.h"
#include "text/WholeNumber.h"
#include "odm/Epoch.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <utility>
#include <variant>

namespace batch {

namespace {

using EAction = TCommandLine::EAction;

// An option that takes a value, as typed: CLI11 takes the spellings apart
// (--name value, --name=value, -jN), the steps below give the text a meaning.
struct TTypedValue {
  const char* name;  // the long name, as messages name the option
  std::string text;
  bool given = false;
};

// Everything the command line holds, before any of it is checked.
struct TTypedCommandLine {
  std::string conversion;
  bool conversionGiven = false;
  std::vector<std::string> files;
  std::vector<std::string> unknown;  // words CLI11 matched to nothing
  bool help = false;
  bool version = false;
  TTypedValue header{"--header", {}}, keepGoing{"--keep-going", {}}, names{"--names", {}};
  TTypedValue date{"--date", {}}, sinceFreeze{"--since-freeze", {}}, earthRadius{"--earth-radius", {}};
  TTypedValue size{"--size", {}}, anomaly{"--anomaly", {}}, fromNode{"--from-node", {}};
  TTypedValue output{"--output", {}}, decimals{"--decimals", {}}, jobs{"--jobs", {}};
  TTypedValue failedRows{"--failed-rows", {}}, maxErrors{"--max-errors", {}};
  TTypedValue outputFile{"--output-file", {}};
  TTypedValue dut1{"--dut1", {}}, xp{"--xp", {}}, yp{"--yp", {}}, dX{"--dx", {}}, dY{"--dy", {}};
  TTypedValue eop{"--eop", {}}, eopFormat{"--eop-format", {}};
  TTypedValue url{"--url", {}};
  TTypedValue timeScale{"--time-scale", {}};
  TTypedValue sinceEpoch{"--since-epoch", {}}, from{"--from", {}}, to{"--to", {}}, step{"--step", {}};
  TTypedValue xml{"--xml", {}}, rows{"--rows", {}}, toOem{"--to-oem", {}};
  TTypedValue toFrame{"--to-frame", {}}, toTimeSystem{"--to-time-system", {}};
  TTypedValue creationDate{"--creation-date", {}}, originator{"--originator", {}}, outputDir{"--output-dir", {}};
  TTypedValue objectName{"--object-name", {}}, objectId{"--object-id", {}}, itrf{"--itrf", {}};
  std::vector<const char*> given;  // the options given, by their long names
};

// --eop's word for zero Earth orientation data, without the search for a
// file (a file named so is given as ./none).
constexpr std::string_view kZeroEop = "none";

// A refusal: what was wrong, one line.
struct TRefusal {
  std::string message;
};

// A word of the command line as a message shows it: control bytes, a line
// feed among them, as \xHH, so that a message stays one line.
std::string Printable(std::string_view word) {
  std::string shown;
  for (const char c : word) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      fmt::format_to(std::back_inserter(shown), "\\x{:02X}", byte);
    else
      shown += c;
  }
  return shown;
}

template <class... Args>
TRefusal Refuse(const char* form, Args&&... args) {
  return {TrFormat(form, std::forward<Args>(args)...)};
}

// CLI11 names an option by its long name and ends the name with ':' in the
// message of a value that is missing ("--date: 1 required TEXT missing").
TRefusal MissingValue(const CLI::ArgumentMismatch& e) {
  const std::string_view what = e.what();
  return Refuse("option {} needs a value", what.substr(0, what.find(':')));
}

std::variant<TTypedCommandLine, TRefusal> TakeApart(std::span<const std::string_view> args) {
  TTypedCommandLine typed;
  CLI::App app;
  app.set_help_flag();  // --help is ours: its text is HelpText(), and it wins wherever it stands
  app.allow_extras();   // unknown words are refused below, in our words
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_flag("-h,--help", typed.help);
  app.add_flag("--version", typed.version);
  CLI::Option* const conversion = app.add_option("conversion", typed.conversion);
  app.add_option("files", typed.files);
  std::vector<std::pair<CLI::Option*, TTypedValue*>> valued;
  for (TTypedValue* flag : {&typed.header, &typed.keepGoing, &typed.names, &typed.xml, &typed.rows, &typed.toOem})
    valued.emplace_back(app.add_flag(flag->name, flag->text), flag);
  for (TTypedValue* v :
       {&typed.date,         &typed.sinceFreeze, &typed.earthRadius, &typed.size,       &typed.anomaly,
        &typed.fromNode,     &typed.output,      &typed.decimals,    &typed.failedRows, &typed.maxErrors,
        &typed.dut1,         &typed.xp,          &typed.yp,          &typed.dX,         &typed.dY,
        &typed.eop,          &typed.eopFormat,   &typed.url,         &typed.timeScale,  &typed.sinceEpoch,
        &typed.from,         &typed.to,          &typed.step,        &typed.toFrame,    &typed.toTimeSystem,
        &typed.creationDate, &typed.originator,  &typed.outputDir,   &typed.objectName, &typed.objectId,
        &typed.itrf})
    valued.emplace_back(app.add_option(v->name, v->text), v);
  valued.emplace_back(app.add_option("-j,--jobs", typed.jobs.text), &typed.jobs);
  valued.emplace_back(app.add_option("-o,--output-file", typed.outputFile.text), &typed.outputFile);

  // CLI11 reads the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    app.parse(reversed);
  } catch (const CLI::ArgumentMismatch& e) {
    return MissingValue(e);
  } catch (const CLI::Error& e) {
    return TRefusal{Printable(e.what())};
  }
  typed.conversionGiven = conversion->count() != 0;
  for (auto& [option, value] : valued) {
    value->given = option->count() != 0;
    if (value->given) typed.given.push_back(value->name);
  }
  for (std::string& word : app.remaining())
    if (word != "--") typed.unknown.push_back(std::move(word));
  return typed;
}

// A number given to an option: the whole text must be one.
std::optional<double> OptionNumber(std::string_view text) {
  const text::TNumber n = text::ReadWholeNumber(text);
  if (n.status != text::ENumberStatus::Ok) return std::nullopt;
  return n.value;
}

std::optional<unsigned> OptionCount(std::string_view text, unsigned largest) {
  unsigned value = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
  if (r.ec != std::errc{} || r.ptr != text.data() + text.size() || value > largest) return std::nullopt;
  return value;
}

// One word of an option that takes a choice of words, and what it means.
template <class T>
struct TChoice {
  std::string_view word;
  T meaning;
};

// "a or b", "a, b or c".
template <class T>
std::string ChoiceList(std::initializer_list<TChoice<T>> choices) {
  std::string list;
  std::size_t k = 0;
  for (const TChoice<T>& c : choices) {
    if (k != 0) list += k + 1 == choices.size() ? Tr(" or ") : ", ";
    list += c.word;
    ++k;
  }
  return list;
}

template <class T>
std::optional<TRefusal> Choose(const TTypedValue& v, std::initializer_list<TChoice<T>> choices, T& into) {
  if (!v.given) return std::nullopt;
  for (const TChoice<T>& c : choices)
    if (v.text == c.word) {
      into = c.meaning;
      return std::nullopt;
    }
  return Refuse("option {}: {}, not '{}'", v.name, ChoiceList(choices), Printable(v.text));
}

// A flag stands alone, or takes =true or =false.
std::optional<TRefusal> ReadFlag(const TTypedValue& v, bool& into) {
  if (!v.given) return std::nullopt;
  if (v.text != "true" && v.text != "false")
    return Refuse("option {} takes true or false, not '{}'", v.name, Printable(v.text));
  into = v.text == "true";
  return std::nullopt;
}

std::optional<TRefusal> ReadNumber(const TTypedValue& v, double& into) {
  if (!v.given) return std::nullopt;
  const auto n = OptionNumber(v.text);
  if (!n) return Refuse("option {}: not a number: '{}'", v.name, Printable(v.text));
  into = *n;
  return std::nullopt;
}

std::optional<TRefusal> ReadDate(const TTypedValue& v, TOptions& o) {
  if (!v.given) return std::nullopt;
  const auto parsed = rows::ParseIsoDate(v.text);
  if (const auto* error = std::get_if<rows::TDateError>(&parsed))
    return Refuse("option {}: {}: '{}'", v.name, rows::DateReasonText(*error, RunWording()), Printable(v.text));
  o.date = std::get<matem::TCalendarTime>(parsed);
  o.dateText = v.text;
  return std::nullopt;
}

std::optional<TRefusal> ReadSinceFreeze(const TTypedValue& v, TOptions& o) {
  double seconds = 0.0;
  if (const auto refusal = ReadNumber(v, seconds)) return refusal;
  if (v.given) o.sinceFreeze = seconds;
  return std::nullopt;
}

std::optional<TRefusal> ReadOptionalNumber(const TTypedValue& v, std::optional<double>& into) {
  double x = 0.0;
  if (auto refusal = ReadNumber(v, x)) return refusal;
  if (v.given) into = x;
  return std::nullopt;
}

const TTypedValue& TypedEopValue(const TTypedCommandLine& t, rows::EEopValue which) {
  switch (which) {
    case rows::EEopValue::Dut1: return t.dut1;
    case rows::EEopValue::Xp: return t.xp;
    case rows::EEopValue::Yp: return t.yp;
    case rows::EEopValue::DX: return t.dX;
    case rows::EEopValue::DY: break;
  }
  return t.dY;
}

// A value typed beyond its physical range (rows::BoundOf), in its unit.
TRefusal BeyondBound(const TTypedCommandLine& t, rows::EEopValue which) {
  const TTypedValue& v = TypedEopValue(t, which);
  const double bound = rows::BoundOf(which);
  switch (which) {
    case rows::EEopValue::Dut1:
      return Refuse("option {}: '{}' is larger in magnitude than {:g} s, the IERS series' extreme with a margin",
                    v.name, Printable(v.text), bound);
    case rows::EEopValue::Xp:
    case rows::EEopValue::Yp:
      return Refuse("option {}: '{}' is larger in magnitude than {:g} arcsec, the IERS series' extreme with a margin",
                    v.name, Printable(v.text), bound);
    case rows::EEopValue::DX:
    case rows::EEopValue::DY: break;
  }
  return Refuse("option {}: '{}' is larger in magnitude than {:g} mas, the IERS series' extreme with a margin", v.name,
                Printable(v.text), bound);
}

std::optional<TRefusal> ReadEarthOrientation(const TTypedCommandLine& t, rows::TEarthOrientationOptions& e) {
  std::optional<TRefusal> refusal;
  const auto step = [&](std::optional<TRefusal> r) {
    if (!refusal) refusal = std::move(r);
  };
  step(ReadOptionalNumber(t.dut1, e.dut1));
  step(ReadOptionalNumber(t.xp, e.xp));
  step(ReadOptionalNumber(t.yp, e.yp));
  step(ReadOptionalNumber(t.dX, e.dX));
  step(ReadOptionalNumber(t.dY, e.dY));
  if (const std::optional<rows::EEopValue> beyond = rows::ValueBeyondBound(e)) step(BeyondBound(t, *beyond));
  if (t.eop.given) {
    if (t.eop.text.empty()) step(Refuse("option {} needs a value", t.eop.name));
    if (t.eop.text == kZeroEop)
      e.zero = true;
    else
      e.file = t.eop.text;
  }
  iau::TEopFormat chosen = iau::TEopFormat::Finals2000A;
  step(Choose<iau::TEopFormat>(t.eopFormat,
                               {{"finals2000a", iau::TEopFormat::Finals2000A},
                                {"finals", iau::TEopFormat::Finals1980},
                                {"c04", iau::TEopFormat::C04}},
                               chosen));
  if (t.eopFormat.given) e.format = chosen;
  return refusal;
}

std::optional<TRefusal> ReadDecimals(const TTypedValue& v, TOptions& o) {
  if (!v.given) return std::nullopt;
  if (v.text == "window" || v.text == "shortest") {
    o.decimalsMode = v.text == "window" ? rows::EDecimals::Window : rows::EDecimals::Shortest;
    return std::nullopt;
  }
  const auto n = OptionCount(v.text, kMaxDecimals);
  if (!n)
    return Refuse("option {}: a count from 0 to {}, window or shortest, not '{}'", v.name, kMaxDecimals,
                  Printable(v.text));
  o.decimalsMode = rows::EDecimals::Fixed;
  o.decimals = static_cast<int>(*n);
  return std::nullopt;
}

std::optional<TRefusal> ReadJobs(const TTypedValue& v, unsigned cores, TOptions& o) {
  if (!v.given) return std::nullopt;
  const auto n = OptionCount(v.text, kMaxJobs);
  if (!n)
    return Refuse("option {}: a count from 0 (one per core) to {}, not '{}'", v.name, kMaxJobs, Printable(v.text));
  // More threads than cores convert no faster, and each takes its blocks in
  // flight (a few MiB): the count stays at the cores.
  const unsigned usable = cores == 0 ? 1 : cores;
  o.jobs = *n == 0 ? usable : std::min(*n, usable);
  return std::nullopt;
}

std::optional<TRefusal> ReadMaxErrors(const TTypedValue& v, TOptions& o) {
  if (!v.given) return std::nullopt;
  std::uint64_t n = 0;
  const auto r = std::from_chars(v.text.data(), v.text.data() + v.text.size(), n);
  if (r.ec != std::errc{} || r.ptr != v.text.data() + v.text.size() || n == 0)
    return Refuse("option {}: a count of failed rows from 1, not '{}'", v.name, Printable(v.text));
  o.maxErrors = n;
  return std::nullopt;
}

std::optional<TRefusal> ReadOutputFile(const TTypedValue& v, TOptions& o) {
  if (!v.given) return std::nullopt;
  if (v.text.empty()) return Refuse("option {} needs a value", v.name);
  o.outputFile = v.text;
  return std::nullopt;
}

std::optional<TRefusal> ReadConversion(const TTypedCommandLine& typed, TOptions& o) {
  if (!typed.unknown.empty()) return Refuse("unknown option '{}'", Printable(typed.unknown.front()));
  if (!typed.conversionGiven) return Refuse("no conversion given");
  o.files = typed.files;
  if (const auto frame = rows::TleFrameNamed(typed.conversion)) {
    o.tleFrame = *frame;
    return std::nullopt;
  }
  const auto conversion = rows::ConversionNamed(typed.conversion);
  if (!conversion) return Refuse("unknown conversion '{}'", Printable(typed.conversion));
  o.conversion = *conversion;
  return std::nullopt;
}

// --since-epoch START:STOP:STEP, minutes.
std::optional<TRefusal> ReadSinceEpoch(const TTypedValue& v, rows::TSinceEpochTimes& into) {
  const std::optional<rows::TSinceEpochTimes> times = rows::ReadSinceEpochTimes(v.text);
  if (!times)
    return Refuse("option {}: START:STOP:STEP in minutes from each set's epoch, STEP above zero and STOP not "
                  "before START, not '{}'",
                  v.name, Printable(v.text));
  into = *times;
  return std::nullopt;
}

std::optional<TRefusal> ReadGridDate(const TTypedValue& v, matem::TCalendarTime& into) {
  const auto parsed = rows::ParseIsoDate(v.text);
  if (const auto* error = std::get_if<rows::TDateError>(&parsed))
    return Refuse("option {}: {}: '{}'", v.name, rows::DateReasonText(*error, RunWording()), Printable(v.text));
  into = std::get<matem::TCalendarTime>(parsed);
  return std::nullopt;
}

bool ToBeforeFrom(const rows::TDateTimes& grid) {
  const auto seconds = [](const matem::TCalendarTime& d) { return d.hour * 3600.0 + d.minute * 60.0 + d.second; };
  const double days = matem::JulianDate0(grid.to) - matem::JulianDate0(grid.from);
  return days * 86400.0 + (seconds(grid.to) - seconds(grid.from)) < 0.0;
}

// The times of tle-to-FRAME, and the options only those conversions take.
std::optional<TRefusal> ReadTleTimes(const TTypedCommandLine& t, TOptions& o) {
  const bool dates = t.from.given || t.to.given || t.step.given;
  if (!o.tleFrame) {
    for (const TTypedValue* v : {&t.sinceEpoch, &t.from, &t.to, &t.step})
      if (v->given) return Refuse("option {}: only the tle-to- conversions take it", v->name);
    return std::nullopt;
  }
  if (t.sinceEpoch.given && dates)
    return Refuse("option --since-epoch: give the times as --since-epoch or as --from, --to and --step, not both");
  if (t.sinceEpoch.given) {
    rows::TSinceEpochTimes since;
    if (auto refusal = ReadSinceEpoch(t.sinceEpoch, since)) return refusal;
    o.times = since;
  } else if (dates) {
    for (const TTypedValue* v : {&t.from, &t.to, &t.step})
      if (!v->given) return Refuse("option {} is needed with --from, --to and --step", v->name);
    rows::TDateTimes grid;
    if (auto refusal = ReadGridDate(t.from, grid.from)) return refusal;
    if (auto refusal = ReadGridDate(t.to, grid.to)) return refusal;
    const auto step = OptionNumber(t.step.text);
    if (!step || !(*step > 0.0))
      return Refuse("option {}: a number of seconds above zero, not '{}'", t.step.name, Printable(t.step.text));
    grid.stepSeconds = *step;
    o.times = grid;
    if (ToBeforeFrom(grid))
      return Refuse("option --to: '{}' is before --from '{}'", Printable(t.to.text), Printable(t.from.text));
  }
  if (!rows::TimeCount(o.times)) return Refuse("the times hold more than {} steps per element set", rows::kMaxTimes);
  return std::nullopt;
}

// Every value, each by its own step; the first refusal wins.
std::optional<TRefusal> ReadValues(const TTypedCommandLine& t, unsigned cores, TOptions& o) {
  std::optional<TRefusal> refusal;
  const auto step = [&](std::optional<TRefusal> r) {
    if (!refusal) refusal = std::move(r);
  };
  step(ReadConversion(t, o));
  step(ReadFlag(t.header, o.header));
  step(ReadFlag(t.keepGoing, o.keepGoing));
  step(ReadFlag(t.names, o.names));
  step(ReadDate(t.date, o));
  step(ReadSinceFreeze(t.sinceFreeze, o));
  step(ReadNumber(t.earthRadius, o.earthRadiusKm));
  step(Choose<bool>(t.size, {{"axis", true}, {"heights", false}}, o.modes.axis));
  step(Choose<bool>(t.anomaly, {{"true", true}, {"eccentric", false}}, o.modes.trueAnomaly));
  step(Choose<bool>(t.fromNode, {{"perigee", true}, {"latitude", false}}, o.modes.fromPerigee));
  step(Choose<rows::EOutputFormat>(
      t.output,
      {{"text", rows::EOutputFormat::Text}, {"csv", rows::EOutputFormat::Csv}, {"tsv", rows::EOutputFormat::Tsv}},
      o.output));
  step(ReadOutputFile(t.outputFile, o));
  step(ReadDecimals(t.decimals, o));
  step(Choose<rows::EFailedRows>(t.failedRows, {{"skip", rows::EFailedRows::Skip}, {"blank", rows::EFailedRows::Blank}},
                                 o.failedRows));
  step(ReadMaxErrors(t.maxErrors, o));
  step(ReadJobs(t.jobs, cores, o));
  step(ReadEarthOrientation(t, o.eop));
  step(Choose<iau::ETimeScale>(t.timeScale,
                               {{"utc", iau::ETimeScale::Utc},
                                {"tt", iau::ETimeScale::Tt},
                                {"tai", iau::ETimeScale::Tai},
                                {"gps", iau::ETimeScale::Gps},
                                {"ut1", iau::ETimeScale::Ut1}},
                               o.timeScale));
  o.timeScaleGiven = t.timeScale.given;
  step(ReadTleTimes(t, o));
  return refusal;
}

// The first Earth orientation option given, as messages name it.
const char* FirstEarthOrientationOption(const rows::TEarthOrientationOptions& e) {
  if (!e.file.empty() || e.zero) return "--eop";
  if (e.dut1) return "--dut1";
  if (e.xp) return "--xp";
  if (e.yp) return "--yp";
  return e.dX ? "--dx" : "--dy";
}

// Options that the conversion has no use for.
std::optional<TRefusal> CheckAgainstConversion(const TOptions& o) {
  const rows::TConversionInfo& info = rows::Info(o.conversion);
  if (o.date && !info.usesDate) return Refuse("option --date: {} takes no date", info.name);
  if (o.sinceFreeze && !info.usesSinceFreeze)
    return Refuse("option --since-freeze: {} takes no time since freezing", info.name);
  if (o.eop.Given() && !rows::UsesEarthOrientation(o.conversion))
    return Refuse("option {}: {} does not use Earth orientation data", FirstEarthOrientationOption(o.eop), info.name);
  // The frame bias and the geodetic coordinates do not read the date's instant.
  if (o.timeScaleGiven && !rows::UsesEarthOrientation(o.conversion))
    return Refuse("option --time-scale: {} does not read the date as an instant of a time scale", info.name);
  if (o.eop.format && o.eop.file.empty()) return Refuse("option --eop-format: no --eop file given");
  if ((!o.eop.file.empty() || o.eop.zero) && o.eop.ValuesGiven())
    return Refuse(
        "option --eop: give the Earth orientation as a file or as values (--dut1, --xp, --yp, --dx, --dy), not both");
  if (o.conversion == rows::EConversion::JulianDate && o.date && !o.files.empty())
    return Refuse("julian-date with --date converts that one date and reads no file");
  return std::nullopt;
}

// Options that tle-to-FRAME has no use for, or needs.
std::optional<TRefusal> CheckAgainstTleFrame(const TOptions& o) {
  const rows::ETleFrame frame = *o.tleFrame;
  const std::string_view name = rows::Info(frame).name;
  if (o.date)
    return Refuse("option --date: {} takes the dates from the element sets' epochs: give --since-epoch, or --from, "
                  "--to and --step",
                  name);
  if (o.sinceFreeze && !rows::TleUsesSinceFreeze(frame))
    return Refuse("option --since-freeze: {} takes no time since freezing", name);
  if (!o.sinceFreeze && rows::TleUsesSinceFreeze(frame))
    return Refuse("{} needs --since-freeze SECONDS, the time since freezing of every row", name);
  if (o.eop.Given() && !rows::TleUsesEarthOrientation(frame))
    return Refuse("option {}: {} does not use Earth orientation data", FirstEarthOrientationOption(o.eop), name);
  if (o.eop.format && o.eop.file.empty()) return Refuse("option --eop-format: no --eop file given");
  if (!o.eop.file.empty() && o.eop.ValuesGiven())
    return Refuse(
        "option --eop: give the Earth orientation as a file or as values (--dut1, --xp, --yp, --dx, --dy), not both");
  if (o.header) return Refuse("option --header: {} reads element sets, which have no header row", name);
  return std::nullopt;
}

// The input modes are those of elements-to-state alone: given to another
// conversion they would be read and change nothing, which hides a mistaken
// conversion or command line.
std::optional<TRefusal> CheckInputModes(const TTypedCommandLine& t, const TOptions& o) {
  if (o.conversion == rows::EConversion::ElementsToState) return std::nullopt;
  for (const TTypedValue* mode : {&t.size, &t.anomaly, &t.fromNode})
    if (mode->given)
      return Refuse("option {}: {} does not use it; it applies to elements-to-state", mode->name,
                    o.tleFrame ? rows::Info(*o.tleFrame).name : rows::Info(o.conversion).name);
  return std::nullopt;
}

// eop-update takes --url and nothing else.
std::variant<std::string, TRefusal> ReadEopUpdate(const TTypedCommandLine& t) {
  if (!t.unknown.empty()) return Refuse("unknown option '{}'", Printable(t.unknown.front()));
  for (const char* name : t.given)
    if (std::string_view(name) != t.url.name) return Refuse("option {}: {} takes only --url", name, kEopUpdateCommand);
  if (!t.files.empty()) return Refuse("{} reads no file: '{}'", kEopUpdateCommand, Printable(t.files.front()));
  if (t.url.given && t.url.text.empty()) return Refuse("option {} needs a value", t.url.name);
  return t.url.text;
}

// A text of a message's header or metadata: one line, no control
// characters, not empty.
std::optional<TRefusal> ReadMessageText(const TTypedValue& v, std::string& into) {
  if (!v.given) return std::nullopt;
  if (v.text.empty()) return Refuse("option {} needs a value", v.name);
  for (const char c : v.text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
      return Refuse("option {}: a control character in '{}'", v.name, Printable(v.text));
  into = v.text;
  return std::nullopt;
}

std::optional<TRefusal> ReadCreationDate(const TTypedValue& v, TOptions& o) {
  if (v.given && !odm::ReadEpoch(v.text))
    return Refuse("option {}: an epoch of the standard, as 2024-03-01T12:00:00, not '{}'", v.name, Printable(v.text));
  return ReadMessageText(v, o.creationDate);
}

constexpr std::string_view kFrameNames = "EME2000, GCRF, ICRF, ITRF2000, ITRF-93, ITRF-97, ITRF2005, ITRF2008, "
                                         "ITRF2014, ITRF2020, TEME, TOD or MOD";

std::optional<TRefusal> ReadTargetFrame(const TTypedValue& v, rows::TOdmTarget& target) {
  const std::optional<odm::EFrame> frame = rows::FrameNamed(v.text);
  if (!frame) return Refuse("option {}: {}, not '{}'", v.name, kFrameNames, Printable(v.text));
  target.frame = *frame;
  target.frameName = v.text;
  return std::nullopt;
}

std::optional<TRefusal> ReadTargetTimeSystem(const TTypedValue& v, rows::TOdmTarget& target) {
  if (!v.given) return std::nullopt;
  if (v.text == "TDB")
    return Refuse("option {}: TDB is not supported: it differs from TT by up to 1.7 ms, some ten metres along a "
                  "low orbit, and the program has no TDB; give TT",
                  v.name);
  const std::optional<odm::ETimeScale> scale = rows::TimeSystemNamed(v.text);
  if (!scale) return Refuse("option {}: UTC, TAI, TT, GPS or UT1, not '{}'", v.name, Printable(v.text));
  target.scale = *scale;
  return std::nullopt;
}

// convert-odm: its options, the Earth orientation's and -o; no other.
std::optional<TRefusal> ReadConvertOdm(const TTypedCommandLine& t, TOptions& o) {
  if (!t.unknown.empty()) return Refuse("unknown option '{}'", Printable(t.unknown.front()));
  const TTypedValue* const allowed[] = {&t.toFrame,    &t.toTimeSystem, &t.xml,       &t.rows, &t.creationDate,
                                        &t.originator, &t.outputFile,   &t.outputDir, &t.dut1, &t.xp,
                                        &t.yp,         &t.dX,           &t.dY,        &t.eop,  &t.eopFormat};
  for (const char* name : t.given)
    if (std::none_of(std::begin(allowed), std::end(allowed),
                     [&](const TTypedValue* v) { return std::string_view(v->name) == name; }))
      return Refuse("option {}: {} does not take it", name, kConvertOdmCommand);
  o.convertOdm = true;
  o.files = t.files;
  if (o.files.empty()) return Refuse("{} needs the files of the messages to convert", kConvertOdmCommand);
  if (!t.toFrame.given) return Refuse("{} needs --to-frame FRAME: {}", kConvertOdmCommand, kFrameNames);
  std::optional<TRefusal> refusal;
  const auto step = [&](std::optional<TRefusal> r) {
    if (!refusal) refusal = std::move(r);
  };
  step(ReadTargetFrame(t.toFrame, o.odmTarget));
  step(ReadTargetTimeSystem(t.toTimeSystem, o.odmTarget));
  step(ReadFlag(t.xml, o.xml));
  step(ReadFlag(t.rows, o.odmRows));
  step(ReadCreationDate(t.creationDate, o));
  step(ReadMessageText(t.originator, o.originator));
  step(ReadOutputFile(t.outputFile, o));
  if (t.outputDir.given) {
    if (t.outputDir.text.empty()) step(Refuse("option {} needs a value", t.outputDir.name));
    o.outputDir = t.outputDir.text;
  }
  step(ReadEarthOrientation(t, o.eop));
  if (refusal) return refusal;
  if (o.odmRows && o.xml) return Refuse("option --xml: --rows writes rows, not messages");
  if (o.odmRows && !o.outputDir.empty())
    return Refuse("option --output-dir: --rows writes every file's rows to one output");
  if (!o.outputDir.empty() && !o.outputFile.empty())
    return Refuse(
        "option --output-dir: give --output-file for one file's message or --output-dir for several, not both");
  if (!o.odmRows && o.outputDir.empty() && o.files.size() > 1)
    return Refuse("{} writes one message per file: give --output-dir DIR for several files, or --rows",
                  kConvertOdmCommand);
  if (o.eop.format && o.eop.file.empty()) return Refuse("option --eop-format: no --eop file given");
  if ((!o.eop.file.empty() || o.eop.zero) && o.eop.ValuesGiven())
    return Refuse(
        "option --eop: give the Earth orientation as a file or as values (--dut1, --xp, --yp, --dx, --dy), not both");
  return std::nullopt;
}

// The frame of a conversion's results by the standard's name, when the
// results are a state in a frame the messages name.
std::optional<std::string> OemFrameOf(const TOptions& o, const std::string& itrf) {
  if (o.tleFrame) {
    switch (*o.tleFrame) {
      case rows::ETleFrame::Teme: return "TEME";
      case rows::ETleFrame::Gcrs: return "GCRF";
      case rows::ETleFrame::Itrs: return itrf;
      default: return std::nullopt;
    }
  }
  const rows::TConversionInfo& info = rows::Info(o.conversion);
  if (!info.IauFrames() || info.results.size() != rows::kStateValues) return std::nullopt;
  struct TEnd {
    std::string_view suffix;
    const char* frame;
  };
  constexpr TEnd kEnds[] = {{"-to-j2000", "EME2000"}, {"-to-gcrs", "GCRF"}, {"-to-teme", "TEME"},
                            {"-to-tod", "TOD"},       {"-to-mod", "MOD"},   {"-to-itrs", ""}};
  for (const TEnd& e : kEnds)
    if (info.name.ends_with(e.suffix)) return *e.frame ? std::string(e.frame) : itrf;
  return std::nullopt;
}

// --to-oem and what goes with it, on a conversion of rows or of element sets.
std::optional<TRefusal> ReadToOem(const TTypedCommandLine& t, TOptions& o) {
  for (const TTypedValue* v : {&t.toFrame, &t.toTimeSystem, &t.rows, &t.outputDir})
    if (v->given) return Refuse("option {}: only {} takes it", v->name, kConvertOdmCommand);
  if (auto refusal = ReadFlag(t.toOem, o.toOem)) return refusal;
  if (!o.toOem) {
    for (const TTypedValue* v : {&t.xml, &t.objectName, &t.objectId, &t.itrf, &t.creationDate, &t.originator})
      if (v->given) return Refuse("option {}: only --to-oem and {} take it", v->name, kConvertOdmCommand);
    return std::nullopt;
  }
  const std::string_view name = o.tleFrame ? rows::Info(*o.tleFrame).name : rows::Info(o.conversion).name;
  std::string itrf = "ITRF2020";
  if (t.itrf.given) {
    const std::optional<odm::EFrame> f = rows::FrameNamed(t.itrf.text);
    if (!f || *f != odm::EFrame::Itrs)
      return Refuse("option {}: ITRF2000, ITRF-93, ITRF-97, ITRF2005, ITRF2008, ITRF2014 or ITRF2020, not '{}'",
                    t.itrf.name, Printable(t.itrf.text));
    itrf = t.itrf.text;
  }
  const std::optional<std::string> frame = OemFrameOf(o, itrf);
  if (!frame)
    return Refuse("option --to-oem: the results of {} are not a state in a frame the orbit data messages name "
                  "(EME2000, GCRF, ITRF, TEME, TOD, MOD): the program's own frames (АСК, ГВСК, ГИСК, the elements), "
                  "CIRS and TIRS are not written as an OEM",
                  name);
  if (t.itrf.given && *frame != itrf) return Refuse("option --itrf: {} gives no ITRS state", name);
  o.oemFrame = *frame;
  if (auto refusal = ReadFlag(t.xml, o.xml)) return refusal;
  if (auto refusal = ReadCreationDate(t.creationDate, o)) return refusal;
  if (auto refusal = ReadMessageText(t.originator, o.originator)) return refusal;
  if (o.tleFrame) {
    for (const TTypedValue* v : {&t.objectName, &t.objectId})
      if (v->given) return Refuse("option {}: {} names each segment by its element set", v->name, name);
  } else {
    if (!t.objectName.given)
      return Refuse("option --to-oem needs --object-name NAME, the OBJECT_NAME of the ephemeris");
    if (auto refusal = ReadMessageText(t.objectName, o.objectName)) return refusal;
    o.objectId = kUnknownObjectId;
    if (auto refusal = ReadMessageText(t.objectId, o.objectId)) return refusal;
    if (o.date) return Refuse("option --date: --to-oem takes each state's epoch from its row's date");
  }
  if (o.names) return Refuse("option --names: --to-oem writes an OEM, which has no header row");
  if (t.output.given) return Refuse("option --output: --to-oem writes an OEM");
  if (o.failedRows == rows::EFailedRows::Blank)
    return Refuse("option --failed-rows: an OEM has no empty lines; a failed row is left out and said");
  return std::nullopt;
}

TCommandLine Failure(TRefusal refusal) {
  TCommandLine c;
  c.action = EAction::Error;
  c.error = std::move(refusal.message);
  return c;
}

}  // namespace

TCommandLine ParseCommandLine(std::span<const std::string_view> args, unsigned cores) {
  auto taken = TakeApart(args);
  if (auto* refusal = std::get_if<TRefusal>(&taken)) return Failure(std::move(*refusal));
  const TTypedCommandLine& typed = std::get<TTypedCommandLine>(taken);
  TCommandLine result;
  if (typed.help || typed.version) {
    result.action = typed.help ? EAction::Help : EAction::Version;
    return result;
  }
  if (typed.conversionGiven && typed.conversion == kEopUpdateCommand) {
    auto url = ReadEopUpdate(typed);
    if (auto* refusal = std::get_if<TRefusal>(&url)) return Failure(std::move(*refusal));
    result.action = EAction::UpdateEop;
    result.eopUrl = std::get<std::string>(url);
    return result;
  }
  if (typed.url.given) return Failure(Refuse("option --url: only {} takes it", kEopUpdateCommand));
  if (typed.conversionGiven && typed.conversion == kConvertOdmCommand) {
    if (auto refusal = ReadConvertOdm(typed, result.options)) return Failure(std::move(*refusal));
    result.action = EAction::Run;
    return result;
  }
  if (auto refusal = ReadValues(typed, cores, result.options)) return Failure(std::move(*refusal));
  if (result.options.tleFrame) {
    if (auto refusal = CheckAgainstTleFrame(result.options)) return Failure(std::move(*refusal));
  } else if (auto refusal = CheckAgainstConversion(result.options)) {
    return Failure(std::move(*refusal));
  }
  if (auto refusal = CheckInputModes(typed, result.options)) return Failure(std::move(*refusal));
  if (auto refusal = ReadToOem(typed, result.options)) return Failure(std::move(*refusal));
  result.action = EAction::Run;
  return result;
}

}  // namespace batch
