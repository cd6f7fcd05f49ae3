#include "batch/HelpText.h"

#include "rows/Conversion.h"

#include <fmt/format.h>

#include <string_view>

#ifndef ORBCONV_VERSION
#define ORBCONV_VERSION "unknown"
#endif

namespace batch {

namespace {

constexpr std::string_view kIntro = R"(Usage: orbconv-batch CONVERSION [OPTION...] [FILE...]

Converts every row of the FILEs (standard input when none is given, or for
"-") and writes one result row per input row to standard output, in input
order. The numbers are those of the orbconv window for the same input, to
the last bit.

)";

constexpr std::string_view kAfterConversions = R"(To get the right numbers:
  - Positions in km, velocities in m/s, angles in degrees, as on the
    window's screen. A velocity typed in km/s gives a plausible orbit that
    is wrong.
  - Dates are UT in ISO 8601, YYYY-MM-DD or YYYY-MM-DDThh:mm:ss.fff (a final
    Z is allowed), taken as typed, as UT1: UTC differs from it by up to
    0.9 s, which moves a position in the Greenwich frames by about 0.45 km
    at LEO and 2.8 km at GEO. Only the day enters the J2000 conversions.
    The IAU frames below take the dates as UTC.
  - T is two things: in julian-date the Julian centuries since J2000.0; in
    ask-to-gisk and gisk-to-ask the seconds since the Greenwich frozen frame
    was frozen.
  - julian-date gives JD and T of 0h UT of the date: the time of day is
    read and ignored.
  - For e <= 0.00001 state-to-elements sets the true anomaly to 90 or 270
    degrees (perigee is not defined), so a round trip through the elements
    moves the position by up to 2 a e (253 m for a GEO orbit of e = 3e-6).
  - The Earth radius is 0 unless --earth-radius is given: heights are then
    distances from the Earth's centre.
The date and T columns are copied to the output as read, so a result
converts back as it stands.

The IAU frames (gcrs-, itrs-, teme- and j2000-to-gcrs/itrs conversions,
j2000-model-difference), by the IAU 2006/2000A chain of ERFA:
  - Dates are UTC there (TT from ERFA's leap-second table, UT1 = UTC +
    dUT1); second 60 only where a leap second ends the day; before 1960 is
    an error. j2000-model-difference reads its date as UTC for the ITRS and
    as UT1, as typed, for the program's own Greenwich frame (ГВСК).
  - ITRS velocities are relative to the rotating Earth. TEME is SGP4's
    output frame. j2000-to-gcrs and gcrs-to-j2000 are the constant frame
    bias: their date is copied, not used.
  - Earth orientation: --eop FILE, or values for every row (--dut1, --xp,
    --yp, --dx, --dy). Without them zero is assumed and said once on
    standard error: that moves an ITRS position by up to 2.8 km at GEO.

Rows: values separated by blanks, tabs or commas; "#" starts a comment; blank
lines are skipped; CRLF line ends and a UTF-8 byte-order mark are accepted. A
value must be a number as a whole (1.5, -2e3, .5); an empty value between two
commas is an error. A row of column names written by --names is passed over.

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
  --names                start the output with a row naming each column with
                         its unit (date X_km ... Vx_m_s ... latitude_deg);
                         such a row is passed over when read back
  --output text|csv|tsv  separate output values by a blank (default), a
                         comma or a tab
  -o, --output-file FILE write the results to FILE instead of standard
                         output, replacing it whole at the end of the run;
                         a run that fails (status 2) leaves it as it was
  --decimals N|window|shortest
                         N digits after the point; window: the digits of the
                         window's field; shortest (default): the shortest
                         text that reads back to the same double
  --keep-going=false     stop at the first row that fails (default: report
                         it, skip it and go on)
  --max-errors N         stop at the N-th row that fails
  --failed-rows skip|blank
                         what a row that fails leaves in the output: nothing
                         (skip, the default), or its date (and T) columns as
                         read and empty values (blank: empty fields in csv
                         and tsv, nan in text), so that output rows stay
                         aligned with input rows
  --eop FILE             Earth orientation data of the IAU conversions from an
                         IERS file, interpolated to each row: finals2000A.all
                         (.data, .daily), finals.all (IAU 1980: no dX, dY) or
                         EOP 14/20 C04; a date outside it fails its row
  --eop-format finals2000a|finals|c04
                         the format of --eop's file, when its name does not
                         tell it
  --dut1 SECONDS         UT1 - UTC for every row (IAU conversions)
  --xp ARCSEC            the pole's x for every row (IAU conversions)
  --yp ARCSEC            the pole's y for every row (IAU conversions)
  --dx MAS               the celestial pole offset dX, milliarcseconds
  --dy MAS               the celestial pole offset dY, milliarcseconds
  -j, --jobs N           convert in N threads (0: one per core), keeping the
                         output order; at most one thread per core
  -h, --help             this text
  --version              the version

A row that cannot be converted (wrong count of values, a value that is not a
number, a numeric fault such as the zero vector, e = 1 or a hyperbolic
state) writes no output row (see --failed-rows): its file, line, column and
the reason go to standard error, and at the end the count of rows converted
and failed with the first failed row. On a terminal, standard error also shows a
progress line. A failed write (a full disk) stops the run at once with the
system's reason; a closed pipe (| head) ends it quietly, as it ends other
filters (SIGPIPE: status 141 in the shell). An input that is the output file
(f >> f) is refused.

Messages are in English, or in Russian under a Russian locale
(LANG=ru_RU.UTF-8), the numeric faults and the system's reasons included.

Exit status: 0 every row converted; 1 some row failed; 2 wrong command line,
a file that cannot be read, or results that cannot be written.

Examples:
  orbconv-batch julian-date --date 2024-03-01
  echo 2024-03-01 | orbconv-batch julian-date
  orbconv-batch elements-to-state --size heights --earth-radius 6371 elements.txt
  orbconv-batch state-to-elements --earth-radius 6371 --decimals window state.txt
  echo '7000 0 0 0 7546.05 0' | orbconv-batch state-to-elements
  orbconv-batch ask-to-j2000 --output csv ask.txt > j2000.csv
  orbconv-batch ask-to-j2000 --output csv -o j2000.csv ask.txt
  orbconv-batch j2000-to-ask --date 2024-03-01 state.txt
  orbconv-batch ask-to-gvsk --earth-radius 6371 --decimals window ask.txt
  orbconv-batch gvsk-to-ask gvsk.txt
  orbconv-batch ask-to-gisk --since-freeze 3600 ask.txt
  orbconv-batch gisk-to-ask --jobs 0 gisk.txt
  orbconv-batch gcrs-to-itrs --eop finals2000A.all gcrs.txt
  orbconv-batch itrs-to-gcrs --eop eopc04.1962-now itrs.txt
  orbconv-batch j2000-to-gcrs j2000.txt
  orbconv-batch gcrs-to-j2000 gcrs.txt
  orbconv-batch j2000-to-itrs --eop finals2000A.all j2000.txt
  orbconv-batch itrs-to-j2000 --eop finals2000A.all itrs.txt
  orbconv-batch teme-to-itrs --dut1 -0.0123 --xp 0.15 --yp 0.35 sgp4.txt
  orbconv-batch itrs-to-teme --eop finals2000A.all itrs.txt
  orbconv-batch teme-to-gcrs --eop finals2000A.all sgp4.txt
  orbconv-batch gcrs-to-teme --eop finals2000A.all gcrs.txt
  orbconv-batch j2000-model-difference --eop finals2000A.all --names j2000.txt
)";

// Help lines stay within a terminal of this width.
constexpr std::size_t kLineWidth = 79;
// Where a conversion's description and columns start.
constexpr std::size_t kConversionIndent = 21;

// Characters, not bytes: the frame captions are UTF-8.
std::size_t ShownWidth(std::string_view text) {
  std::size_t width = 0;
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return width;
}

// `text` from column `column` on, words wrapped to kLineWidth, continuation
// lines indented to `indent`.
void AppendWrapped(std::string& out, std::size_t column, std::size_t indent, std::string_view text) {
  std::size_t pos = 0;
  bool first = true;
  while (pos < text.size()) {
    std::size_t end = text.find(' ', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view word = text.substr(pos, end - pos);
    pos = end + 1;
    if (!first && column + 1 + ShownWidth(word) > kLineWidth) {
      out += '\n';
      out.append(indent, ' ');
      column = indent;
      first = true;
    }
    if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += ShownWidth(word);
    first = false;
  }
  out += '\n';
}

std::string ColumnNames(std::span<const rows::TColumn> columns) {
  std::string names;
  for (const rows::TColumn& c : columns) {
    if (!names.empty()) names += ' ';
    names += c.name;
  }
  return names;
}

// "date T X Y Z Vx Vy Vz -> date T X Y Z Vx Vy Vz": the date and T columns,
// where a row has them, go through as read.
std::string RowShape(const rows::TConversionInfo& c) {
  std::string copied;
  if (c.usesDate) copied += rows::kDateColumn.name;
  if (c.usesSinceFreeze) fmt::format_to(std::back_inserter(copied), " {}", rows::kSinceFreezeColumn.name);
  const std::string typed = ColumnNames(c.typed);
  const std::string in = copied.empty() ? typed : typed.empty() ? copied : copied + ' ' + typed;
  const std::string results = ColumnNames(c.results);
  const std::string out = copied.empty() ? results : copied + ' ' + results;
  return fmt::format("{} -> {}", in, out);
}

void AppendConversions(std::string& out) {
  out += "Conversions (frame names also as the window captions them: АСК, ГВСК, ГИСК):\n";
  for (const rows::TConversionInfo& c : rows::Conversions()) {
    // The description beside the name, two blanks after it at least; a name
    // too long for its column puts the description on the next line.
    const std::size_t nameEnd = 2 + ShownWidth(c.name);
    out += "  ";
    out += c.name;
    if (nameEnd + 2 > kConversionIndent) {
      out += '\n';
      out.append(kConversionIndent, ' ');
    } else {
      out.append(kConversionIndent - nameEnd, ' ');
    }
    AppendWrapped(out, kConversionIndent, kConversionIndent, c.description);
    out.append(kConversionIndent + 2, ' ');
    AppendWrapped(out, kConversionIndent + 2, kConversionIndent + 4, RowShape(c));
  }
  out += '\n';
}

}  // namespace

std::string HelpText() {
  std::string text(kIntro);
  AppendConversions(text);
  text += kAfterConversions;
  return text;
}

std::string VersionText() {
  return "orbconv-batch " ORBCONV_VERSION "\n"
         "The batch converter of orbconv: the window's conversions as a command-line filter.\n";
}

}  // namespace batch
