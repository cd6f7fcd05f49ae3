#include "batch/Options.h"

#include "batch/IsoDate.h"
#include "batch/RowText.h"
#include "text/WholeNumber.h"

#include <charconv>
#include <variant>

#ifndef ORBCONV_VERSION
#define ORBCONV_VERSION "unknown"
#endif

namespace batch {

namespace {

using EAction = TCommandLine::EAction;

TCommandLine Failure(std::string error) {
  TCommandLine c;
  c.action = EAction::Error;
  c.error = std::move(error);
  return c;
}

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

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

}  // namespace

std::size_t TypedValueCount(const TOptions& options) {
  return options.conversion == EConversion::JulianDate ? 0 : kStateValues;
}

std::vector<std::string> InputColumnNames(const TOptions& options) {
  std::vector<std::string> names;
  const TConversionInfo& info = Info(options.conversion);
  if (info.usesDate && !options.date) names.emplace_back("date");
  if (info.usesSinceFreeze && !options.sinceFreeze) names.emplace_back("T");
  switch (options.conversion) {
    case EConversion::JulianDate:
      break;
    case EConversion::ElementsToState:
      names.emplace_back(options.modes.axis ? "A" : "Ha");
      names.emplace_back(options.modes.axis ? "e" : "Hp");
      names.emplace_back("i");
      names.emplace_back("omega");
      names.emplace_back(options.modes.trueAnomaly ? "niu" : "Eniu");
      names.emplace_back(options.modes.fromPerigee ? "w" : "u");
      break;
    default:
      for (const char* n : {"X", "Y", "Z", "Vx", "Vy", "Vz"}) names.emplace_back(n);
      break;
  }
  return names;
}

TCommandLine ParseCommandLine(std::span<const std::string_view> args, unsigned cores) {
  TCommandLine result;
  TOptions& o = result.options;
  std::optional<EConversion> conversion;
  bool optionsEnded = false;

  for (std::size_t k = 0; k < args.size(); ++k) {
    const std::string_view arg = args[k];
    if (optionsEnded || arg == "-" || !StartsWith(arg, "-")) {
      if (!conversion) {
        conversion = ConversionNamed(arg);
        if (!conversion) return Failure("unknown conversion '" + std::string(arg) + "' (see --help)");
      } else {
        o.files.emplace_back(arg);
      }
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      result.action = EAction::Help;
      return result;
    }
    if (arg == "--version") {
      result.action = EAction::Version;
      return result;
    }

    // --name=value, --name value, or -j N.
    std::string_view name = arg;
    std::optional<std::string_view> inlineValue;
    if (const std::size_t eq = arg.find('='); StartsWith(arg, "--") && eq != std::string_view::npos) {
      name = arg.substr(0, eq);
      inlineValue = arg.substr(eq + 1);
    }
    if (name == "-j") name = "--jobs";
    if (name.size() > 2 && StartsWith(name, "-j") && !StartsWith(name, "--")) {  // -jN
      inlineValue = name.substr(2);
      name = "--jobs";
    }

    if (name == "--header" || name == "--keep-going") {
      bool flag = true;
      if (inlineValue) {
        if (*inlineValue == "true") flag = true;
        else if (*inlineValue == "false") flag = false;
        else return Failure("option " + std::string(name) + " takes true or false, not '" + std::string(*inlineValue) + "'");
      }
      (name == "--header" ? o.header : o.keepGoing) = flag;
      continue;
    }

    constexpr std::string_view kValued[] = {"--date",   "--since-freeze", "--earth-radius", "--size", "--anomaly",
                                            "--from-node", "--output",    "--decimals",     "--jobs"};
    bool known = false;
    for (std::string_view v : kValued) known = known || name == v;
    if (!known) return Failure("unknown option '" + std::string(arg) + "' (see --help)");
    std::string_view value;
    if (inlineValue) {
      value = *inlineValue;
    } else {
      if (k + 1 >= args.size()) return Failure("option " + std::string(name) + " needs a value");
      value = args[++k];
    }
    const std::string bad = "option " + std::string(name) + ": ";

    if (name == "--date") {
      const auto parsed = ParseIsoDate(value);
      if (const auto* error = std::get_if<TDateError>(&parsed)) return Failure(bad + error->reason + ": '" + std::string(value) + "'");
      o.date = std::get<matem::TCalendarTime>(parsed);
      o.dateText = std::string(value);
    } else if (name == "--since-freeze") {
      o.sinceFreeze = OptionNumber(value);
      if (!o.sinceFreeze) return Failure(bad + "not a number: '" + std::string(value) + "'");
    } else if (name == "--earth-radius") {
      const auto r = OptionNumber(value);
      if (!r) return Failure(bad + "not a number: '" + std::string(value) + "'");
      o.earthRadiusKm = *r;
    } else if (name == "--size") {
      if (value != "axis" && value != "heights") return Failure(bad + "axis or heights, not '" + std::string(value) + "'");
      o.modes.axis = value == "axis";
    } else if (name == "--anomaly") {
      if (value != "true" && value != "eccentric") return Failure(bad + "true or eccentric, not '" + std::string(value) + "'");
      o.modes.trueAnomaly = value == "true";
    } else if (name == "--from-node") {
      if (value != "perigee" && value != "latitude") return Failure(bad + "perigee or latitude, not '" + std::string(value) + "'");
      o.modes.fromPerigee = value == "perigee";
    } else if (name == "--output") {
      if (value == "text") o.output = EOutputFormat::Text;
      else if (value == "csv") o.output = EOutputFormat::Csv;
      else if (value == "tsv") o.output = EOutputFormat::Tsv;
      else return Failure(bad + "text, csv or tsv, not '" + std::string(value) + "'");
    } else if (name == "--decimals") {
      if (value == "window") {
        o.decimalsMode = EDecimals::Window;
      } else if (value == "shortest") {
        o.decimalsMode = EDecimals::Shortest;
      } else {
        const auto n = OptionCount(value, kMaxDecimals);
        if (!n) return Failure(bad + "a count from 0 to " + std::to_string(kMaxDecimals) + ", window or shortest, not '" + std::string(value) + "'");
        o.decimalsMode = EDecimals::Fixed;
        o.decimals = static_cast<int>(*n);
      }
    } else if (name == "--jobs") {
      const auto n = OptionCount(value, kMaxJobs);
      if (!n) return Failure(bad + "a count from 0 (one per core) to " + std::to_string(kMaxJobs) + ", not '" + std::string(value) + "'");
      o.jobs = *n == 0 ? (cores == 0 ? 1 : cores) : *n;
    }
  }

  if (!conversion) return Failure("no conversion given (see --help)");
  o.conversion = *conversion;
  const TConversionInfo& info = Info(o.conversion);
  if (o.date && !info.usesDate)
    return Failure("option --date: " + std::string(info.name) + " takes no date");
  if (o.sinceFreeze && !info.usesSinceFreeze)
    return Failure("option --since-freeze: " + std::string(info.name) + " takes no time since freezing");
  if (o.conversion == EConversion::JulianDate && o.date && !o.files.empty())
    return Failure("julian-date with --date converts that one date and reads no file");
  result.action = EAction::Run;
  return result;
}

std::string VersionText() {
  return "orbconv-batch " ORBCONV_VERSION "\n"
         "The batch converter of orbconv: the window's conversions as a command-line filter.\n";
}

std::string HelpText() {
  return R"(Usage: orbconv-batch CONVERSION [OPTION...] [FILE...]

Converts every row of the FILEs (standard input when none is given, or for
"-") and writes one result row per input row to standard output, in input
order. The numbers are those of the orbconv window for the same input, to
the last bit.

Conversions (frame names also as the window captions them: АСК, ГВСК, ГИСК):
  julian-date        date -> date JD T: the Julian date at 0h UT (days) and
                     the Julian centuries since J2000.0
  elements-to-state  A e i omega niu w -> X Y Z Vx Vy Vz (absolute frame)
  state-to-elements  X Y Z Vx Vy Vz -> A e i omega niu w Ha Hp Eniu u
  ask-to-j2000       date X Y Z Vx Vy Vz -> date X Y Z Vx Vy Vz (J2000)
  j2000-to-ask       date X Y Z Vx Vy Vz (J2000) -> date X Y Z Vx Vy Vz
  ask-to-gvsk        date X Y Z Vx Vy Vz -> date X Y Z Vx Vy Vz (ГВСК)
                     latitude longitude height
  gvsk-to-ask        date X Y Z Vx Vy Vz (ГВСК) -> date X Y Z Vx Vy Vz
  ask-to-gisk        date T X Y Z Vx Vy Vz -> date T X Y Z Vx Vy Vz (ГИСК)
  gisk-to-ask        date T X Y Z Vx Vy Vz (ГИСК) -> date T X Y Z Vx Vy Vz

Units as on the window's screen: positions and heights in km, velocities in
m/s, angles in degrees. The date is UT in ISO 8601, YYYY-MM-DD or
YYYY-MM-DDThh:mm:ss.fff (a final Z is allowed); only its day enters the
J2000 conversions. T is the time since the Greenwich frozen frame was
frozen, in seconds. The date and T columns are copied to the output as read,
so a result can be converted back.

Rows: values separated by blanks, tabs or commas; "#" starts a comment; blank
lines are skipped; CRLF line ends are accepted. A value must be a number as a
whole (1.5, -2e3, .5); an empty value between two commas is an error.

Options:
  --date DATE            one date for every row; the rows then have no date
                         column (julian-date: converts DATE alone)
  --since-freeze SECONDS one T for every row (ask-to-gisk, gisk-to-ask);
                         the rows then have no T column
  --earth-radius KM      radius of the sphere for heights (default 0, as on a
                         fresh window: heights are then distances from the
                         Earth's centre)
  --size axis|heights    elements-to-state reads A e (default) or the apogee
                         and perigee heights Ha Hp
  --anomaly true|eccentric
                         elements-to-state reads the true (default) or the
                         eccentric anomaly
  --from-node perigee|latitude
                         elements-to-state reads the argument of perigee w
                         (default) or the argument of latitude u
  --header               the first row of each file is a header: skipped
  --output text|csv|tsv  separate output values by a blank (default), a
                         comma or a tab
  --decimals N|window|shortest
                         N digits after the point; window: the digits of the
                         window's field; shortest (default): the shortest
                         text that reads back to the same double
  --keep-going=false     stop at the first row that fails (default: report
                         it, skip it and go on)
  -j, --jobs N           convert in N threads (0: one per core), keeping the
                         output order
  -h, --help             this text
  --version              the version

A row that cannot be converted (wrong count of values, a value that is not a
number, a numeric fault such as the zero vector, e = 1 or a hyperbolic
state) writes no output row: its file, line, column and the reason go to
standard error. On a terminal, standard error also shows a progress line.

Exit status: 0 every row converted; 1 some row failed; 2 wrong command line,
or a file that cannot be read.

Examples:
  orbconv-batch julian-date --date 2024-03-01
  echo 2024-03-01T12:00:00.25 | orbconv-batch julian-date
  orbconv-batch elements-to-state --size heights --earth-radius 6371 elements.txt
  orbconv-batch state-to-elements --earth-radius 6371 --decimals window ask.txt
  echo '7000 0 0 0 7546.05 0' | orbconv-batch state-to-elements
  orbconv-batch ask-to-j2000 --output csv ask.txt > j2000.csv
  orbconv-batch j2000-to-ask --date 2024-03-01 j2000.txt
  orbconv-batch ask-to-gvsk --earth-radius 6371 --decimals window ask.txt
  orbconv-batch gvsk-to-ask gvsk.txt
  orbconv-batch ask-to-gisk --since-freeze 3600 ask.txt
  orbconv-batch gisk-to-ask --jobs 0 gisk.txt
)";
}

}  // namespace batch
