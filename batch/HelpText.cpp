#include "batch/HelpText.h"

#include "batch/Messages.h"
#include "orbconv/Version.h"
#include "rows/Conversion.h"
#include "rows/TleFrames.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace batch {

namespace {

// The help's paragraphs, each one message of the catalogue, so that --help
// is in the user's language as the messages are. Option names, conversion
// names and the examples stay as typed.
constexpr const char* kIntro =
    ForTranslation("Usage: orbconv-batch CONVERSION [OPTION...] [FILE...]\n"
                   "\n"
                   "Converts every row of the FILEs (standard input when none is given, or for\n"
                   "\"-\") and writes one result row per input row to standard output, in input\n"
                   "order. The numbers are those of the orbconv window for the same input, to\n"
                   "the last bit.\n"
                   "\n");
constexpr const char* kConversionsHeading =
    ForTranslation("Conversions (frame names also as the window captions them: АСК, ГВСК, ГИСК):\n");
constexpr const char* kRightNumbers =
    ForTranslation("To get the right numbers:\n"
                   "  - Positions in km, velocities in m/s, angles in degrees, as on the\n"
                   "    window's screen. A velocity typed in km/s gives a plausible orbit that\n"
                   "    is wrong.\n"
                   "  - Dates are UT in ISO 8601, YYYY-MM-DD or YYYY-MM-DDThh:mm:ss.fff (a final\n"
                   "    Z is allowed), taken as typed, as UT1: UTC differs from it by up to\n"
                   "    0.9 s, which moves a position in the Greenwich frames by about 0.45 km\n"
                   "    at LEO and 2.8 km at GEO. Only the day enters the J2000 conversions.\n"
                   "    The IAU frames below take the dates as UTC.\n"
                   "  - T is two things: in julian-date the Julian centuries since J2000.0; in\n"
                   "    ask-to-gisk and gisk-to-ask the seconds since the Greenwich frozen frame\n"
                   "    was frozen.\n"
                   "  - julian-date gives JD and T of 0h UT of the date: the time of day is\n"
                   "    read and ignored.\n"
                   "  - For e <= 0.00001 state-to-elements sets the true anomaly to 90 or 270\n"
                   "    degrees (perigee is not defined), so a round trip through the elements\n"
                   "    moves the position by up to 2 a e (253 m for a GEO orbit of e = 3e-6).\n"
                   "  - The Earth radius is 0 unless --earth-radius is given: heights are then\n"
                   "    distances from the Earth's centre.\n"
                   "The date and T columns are copied to the output as read, so a result\n"
                   "converts back as it stands.\n");
constexpr const char* kIauFrames =
    ForTranslation("\n"
                   "The IAU frames (the conversions of gcrs, itrs, cirs, tirs, tod, mod, teme\n"
                   "and j2000 among them, j2000-model-difference), by the IAU 2006/2000A chain\n"
                   "of ERFA:\n"
                   "  - Dates are UTC there unless --time-scale names another scale (TT from\n"
                   "    ERFA's leap-second table, UT1 = UTC + dUT1); second 60 only where a leap\n"
                   "    second ends a UTC day; before 1960 is an error. j2000-model-difference\n"
                   "    reads its date so for the ITRS and as UT1, as typed, for the program's\n"
                   "    own Greenwich frame (gvsk).\n"
                   "  - ITRS and TIRS velocities are relative to the rotating Earth. CIRS is the\n"
                   "    celestial intermediate frame, TIRS the terrestrial one; tod and mod are\n"
                   "    the true and the mean equator and equinox of date. TEME is SGP4's\n"
                   "    output frame. j2000-to-gcrs and gcrs-to-j2000 are the constant frame\n"
                   "    bias: their date is copied, not used.\n"
                   "  - Earth orientation: --eop FILE, or values for every row (--dut1, --xp,\n"
                   "    --yp, --dx, --dy). Without them the files of eop-update in\n"
                   "    $XDG_DATA_HOME/orbconv (~/.local/share/orbconv) are taken, else\n"
                   "    python3-astropy's EOP 14 C04 file, else zero; which, its days and, past\n"
                   "    30 days, its age are said once on standard error. --eop none takes\n"
                   "    zero, which moves an ITRS position by up to 2.8 km at GEO.\n"
                   "    gcrs-to-mod and mod-to-gcrs (TT alone) take them only for UT1 dates.\n"
                   "\n"
                   "orbconv-batch eop-update [--url URL]\n"
                   "  fetches the IERS finals2000A.all and EOP 20 C04 (eopc04.1962-now) into\n"
                   "  that folder, each checked before it replaces the copy kept, and only when\n"
                   "  the server's is newer than that copy; --url (or ORBCONV_EOP_URL) names a\n"
                   "  folder's address to fetch both from instead of the IERS. Status 2 when a\n"
                   "  file could not be fetched or was refused.\n"
                   "\n");
constexpr const char* kRows =
    ForTranslation("Rows: values separated by blanks, tabs or commas; \"#\" starts a comment; blank\n"
                   "lines are skipped; CRLF line ends and a UTF-8 byte-order mark are accepted. A\n"
                   "value must be a number as a whole (1.5, -2e3, .5); an empty value between two\n"
                   "commas is an error. A row of column names written by --names is passed over.\n"
                   "\n");
constexpr const char* kOptions =
    ForTranslation("Options:\n"
                   "  --date DATE            one date for every row; the rows then have no date\n"
                   "                         column (julian-date: converts DATE alone)\n"
                   "  --since-freeze SECONDS one T for every row (ask-to-gisk, gisk-to-ask);\n"
                   "                         the rows then have no T column\n"
                   "  --earth-radius KM      radius of the sphere for heights (default 0, as on a\n"
                   "                         fresh window: heights are then distances from the\n"
                   "                         Earth's centre)\n"
                   "  --size axis|heights    elements-to-state reads A e (default) or the apogee\n"
                   "                         and perigee heights Ha Hp\n"
                   "  --anomaly true|eccentric\n"
                   "                         elements-to-state reads the true (default) or the\n"
                   "                         eccentric anomaly\n"
                   "  --from-node perigee|latitude\n"
                   "                         elements-to-state reads the argument of perigee w\n"
                   "                         (default) or the argument of latitude u\n"
                   "  --header               the first row of each file is a header: skipped\n"
                   "  --names                start the output with a row naming each column with\n"
                   "                         its unit (date X_km ... Vx_m_s ... latitude_deg);\n"
                   "                         such a row is passed over when read back\n"
                   "  --output text|csv|tsv  separate output values by a blank (default), a\n"
                   "                         comma or a tab\n"
                   "  -o, --output-file FILE write the results to FILE instead of standard\n"
                   "                         output, replacing it whole at the end of the run;\n"
                   "                         a run that fails (status 2) leaves it as it was\n"
                   "  --decimals N|window|shortest\n"
                   "                         N digits after the point; window: the digits of the\n"
                   "                         window's field; shortest (default): the shortest\n"
                   "                         text that reads back to the same double\n"
                   "  --keep-going=false     stop at the first row that fails (default: report\n"
                   "                         it, skip it and go on)\n"
                   "  --max-errors N         stop at the N-th row that fails\n"
                   "  --failed-rows skip|blank\n"
                   "                         what a row that fails leaves in the output: nothing\n"
                   "                         (skip, the default), or its date (and T) columns as\n"
                   "                         read and empty values (blank: empty fields in csv\n"
                   "                         and tsv, nan in text), so that output rows stay\n"
                   "                         aligned with input rows\n"
                   "  --eop FILE             Earth orientation data of the IAU conversions from an\n"
                   "                         IERS file, interpolated to each row: finals2000A.all\n"
                   "                         (.data, .daily), finals.all (IAU 1980: no dX, dY) or\n"
                   "                         EOP 14/20 C04; a date outside it fails its row\n"
                   "  --eop-format finals2000a|finals|c04\n"
                   "                         the format of --eop's file, when its name does not\n"
                   "                         tell it\n"
                   "  --dut1 SECONDS         UT1 - UTC for every row (IAU conversions)\n"
                   "  --xp ARCSEC            the pole's x for every row (IAU conversions)\n"
                   "  --yp ARCSEC            the pole's y for every row (IAU conversions)\n"
                   "  --dx MAS               the celestial pole offset dX, milliarcseconds\n"
                   "  --dy MAS               the celestial pole offset dY, milliarcseconds\n"
                   "  --time-scale utc|tt|tai|gps|ut1\n"
                   "                         the scale the dates of the IAU conversions are read\n"
                   "                         in (default utc); gps is TAI - 19 s; ut1 takes the\n"
                   "                         pole and dX, dY at the UTC instant of that UT1\n"
                   "  -j, --jobs N           convert in N threads (0: one per core), keeping the\n"
                   "                         output order; at most one thread per core\n"
                   "  -h, --help             this text\n"
                   "  --version              the version\n"
                   "\n");
constexpr const char* kFaults =
    ForTranslation("A row that cannot be converted (wrong count of values, a value that is not a\n"
                   "number, a numeric fault such as the zero vector, e = 1 or a hyperbolic\n"
                   "state) writes no output row (see --failed-rows): its file, line, column and\n"
                   "the reason go to standard error, and at the end the count of rows converted\n"
                   "and failed with the first failed row. On a terminal, standard error also\n"
                   "shows a progress line. A failed write (a full disk) stops the run at once\n"
                   "with the system's reason; a closed pipe (| head) ends it quietly, as it ends\n"
                   "other filters (SIGPIPE: status 141 in the shell). An input that is the\n"
                   "output file (f >> f) is refused.\n"
                   "\n"
                   "Messages are in English, or in Russian under a Russian locale\n"
                   "(LANG=ru_RU.UTF-8), the numeric faults and the system's reasons included.\n"
                   "\n"
                   "Exit status: 0 every row converted; 1 some row failed; 2 wrong command line,\n"
                   "a file that cannot be read, or results that cannot be written.\n"
                   "\n");
constexpr const char* kTleHeading =
    ForTranslation("Element sets (two- and three-line TLE files) by SGP4, each row NUMBER DATE\n"
                   "and the frame's columns:\n");
constexpr const char* kTle =
    ForTranslation("\n"
                   "tle-to-FRAME reads element set files whole (a line the reader refuses stops\n"
                   "the run with its file, line and column, and nothing is written) and writes\n"
                   "one row per set and time: the catalogue number as the file gives it, the\n"
                   "UTC date (YYYY-MM-DDThh:mm:ss and the microseconds, when any), the state in\n"
                   "km and m/s. TEME is SGP4's own frame; gcrs and itrs are teme-to-gcrs and\n"
                   "teme-to-itrs of it; ask turns TEME by the equation of the equinoxes of the\n"
                   "program's IAU 1980 nutation, and j2000, gvsk, gisk are ask-to-j2000,\n"
                   "ask-to-gvsk, ask-to-gisk of that. A time SGP4 cannot reach (the satellite\n"
                   "has decayed, an eccentricity out of range) is a failed row with the\n"
                   "theory's fault code, as --failed-rows says. Times:\n"
                   "  --since-epoch START:STOP:STEP\n"
                   "                         minutes from each set's epoch, STOP included\n"
                   "                         (within a billionth of a step)\n"
                   "  --from DATE            with --to DATE and --step SECONDS: UTC dates\n"
                   "                         common to every set, --to included\n"
                   "  --to DATE              the last date of --from's grid\n"
                   "  --step SECONDS         the step of --from's grid\n"
                   "Without them each set is given at its own epoch.\n"
                   "\n");
constexpr const char* kOdm =
    ForTranslation("orbconv-batch convert-odm --to-frame FRAME [OPTION...] FILE...\n"
                   "  converts every state of CCSDS orbit data messages (OPM, OMM, OEM; KVN or\n"
                   "  XML) to FRAME by the IAU conversions above, the dates read in the\n"
                   "  message's TIME_SYSTEM, and writes the same kind of message (an OMM's SGP4\n"
                   "  state at its epoch as an OPM), every other block and comment kept. A\n"
                   "  covariance matrix stays in the frame it was given in and names it in\n"
                   "  COV_REF_FRAME; an OPM's Keplerian elements and an OEM's accelerations are\n"
                   "  left out when the frame changes, and that is said. One FILE goes to\n"
                   "  standard output or -o FILE; several need --output-dir or --rows.\n"
                   "  --to-frame FRAME       EME2000, GCRF, ICRF, ITRF2000, ITRF-93, ITRF-97,\n"
                   "                         ITRF2005, ITRF2008, ITRF2014, ITRF2020 (every ITRF\n"
                   "                         is the ITRS), TEME, TOD or MOD\n"
                   "  --to-time-system UTC|TAI|TT|GPS|UT1\n"
                   "                         the epochs written (default: the message's own);\n"
                   "                         TDB is refused\n"
                   "  --xml                  write XML (default KVN)\n"
                   "  --rows                 write the states as rows, DATE X Y Z Vx Vy Vz in km\n"
                   "                         and m/s, the text of the row conversions\n"
                   "  --creation-date DATE   the header's CREATION_DATE (default: now, UTC)\n"
                   "  --originator TEXT      the header's ORIGINATOR (default: orbconv)\n"
                   "  --output-dir DIR       each FILE's message to DIR, named as the FILE with\n"
                   "                         .opm, .oem or (--xml) .xml\n"
                   "The rows of a conversion whose results are a state in EME2000 (the IAU\n"
                   "j2000), GCRF, ITRF, TEME, TOD or MOD, and of tle-to-teme, tle-to-gcrs and\n"
                   "tle-to-itrs, are written as an OEM instead with:\n"
                   "  --to-oem               one segment (tle-to-: one per element set), its\n"
                   "                         START_TIME and STOP_TIME those of its first and last\n"
                   "                         rows, TIME_SYSTEM the --time-scale (tle-to-: UTC);\n"
                   "                         --xml, --creation-date and --originator apply\n"
                   "  --object-name NAME     OBJECT_NAME of the rows' ephemeris (needed)\n"
                   "  --object-id ID         OBJECT_ID (default UNKNOWN); tle-to- takes both\n"
                   "                         from each set\n"
                   "  --itrf NAME            the REF_FRAME of an ITRS state (default ITRF2020)\n"
                   "\n");
constexpr const char* kExamplesHeading = ForTranslation("Examples:\n");

// One per line, as typed: not translated.
constexpr const char* kExamples = "  orbconv-batch julian-date --date 2024-03-01\n"
                                  "  echo 2024-03-01 | orbconv-batch julian-date\n"
                                  "  orbconv-batch elements-to-state --size heights --earth-radius 6371 elem.txt\n"
                                  "  orbconv-batch state-to-elements --earth-radius 6371 --decimals 3 state.txt\n"
                                  "  echo '7000 0 0 0 7546.05 0' | orbconv-batch state-to-elements\n"
                                  "  orbconv-batch ask-to-j2000 --output csv ask.txt > j2000.csv\n"
                                  "  orbconv-batch ask-to-j2000 --output csv -o j2000.csv ask.txt\n"
                                  "  orbconv-batch j2000-to-ask --date 2024-03-01 state.txt\n"
                                  "  orbconv-batch ask-to-gvsk --earth-radius 6371 --decimals window ask.txt\n"
                                  "  orbconv-batch gvsk-to-ask gvsk.txt\n"
                                  "  orbconv-batch ask-to-gisk --since-freeze 3600 ask.txt\n"
                                  "  orbconv-batch gisk-to-ask --jobs 0 gisk.txt\n"
                                  "  orbconv-batch gcrs-to-itrs --eop finals2000A.all gcrs.txt\n"
                                  "  orbconv-batch itrs-to-gcrs --eop eopc04.1962-now itrs.txt\n"
                                  "  orbconv-batch j2000-to-gcrs j2000.txt\n"
                                  "  orbconv-batch gcrs-to-j2000 gcrs.txt\n"
                                  "  orbconv-batch j2000-to-itrs --eop finals2000A.all j2000.txt\n"
                                  "  orbconv-batch itrs-to-j2000 --eop finals2000A.all itrs.txt\n"
                                  "  orbconv-batch teme-to-itrs --dut1 -0.0123 --xp 0.15 --yp 0.35 sgp4.txt\n"
                                  "  orbconv-batch itrs-to-teme --eop finals2000A.all itrs.txt\n"
                                  "  orbconv-batch teme-to-gcrs --eop finals2000A.all sgp4.txt\n"
                                  "  orbconv-batch gcrs-to-teme --eop finals2000A.all gcrs.txt\n"
                                  "  orbconv-batch gcrs-to-cirs --eop finals2000A.all gcrs.txt\n"
                                  "  orbconv-batch cirs-to-gcrs --eop finals2000A.all cirs.txt\n"
                                  "  orbconv-batch gcrs-to-tirs --time-scale tt --dut1 -0.0123 --yp 0.35 gcrs.txt\n"
                                  "  orbconv-batch tirs-to-gcrs --eop finals2000A.all tirs.txt\n"
                                  "  orbconv-batch itrs-to-cirs --eop finals2000A.all itrs.txt\n"
                                  "  orbconv-batch cirs-to-itrs --time-scale gps --eop finals2000A.all cirs.txt\n"
                                  "  orbconv-batch itrs-to-tirs --dut1 -0.0123 --xp 0.15 --yp 0.35 itrs.txt\n"
                                  "  orbconv-batch tirs-to-itrs --eop finals2000A.all tirs.txt\n"
                                  "  orbconv-batch gcrs-to-tod --eop finals2000A.all gcrs.txt\n"
                                  "  orbconv-batch tod-to-gcrs --time-scale tai --eop finals2000A.all tod.txt\n"
                                  "  orbconv-batch itrs-to-tod --eop finals2000A.all itrs.txt\n"
                                  "  orbconv-batch tod-to-itrs --time-scale ut1 --dut1 -0.0123 --yp 0.35 tod.txt\n"
                                  "  orbconv-batch gcrs-to-mod --time-scale tt --dut1 -0.0123 gcrs.txt\n"
                                  "  orbconv-batch mod-to-gcrs --eop finals2000A.all mod.txt\n"
                                  "  orbconv-batch itrs-to-mod --eop finals2000A.all itrs.txt\n"
                                  "  orbconv-batch mod-to-itrs --eop finals2000A.all mod.txt\n"
                                  "  orbconv-batch j2000-model-difference --eop finals2000A.all --names j2000.txt\n"
                                  "  orbconv-batch gcrs-to-itrs --eop none gcrs.txt\n"
                                  "  orbconv-batch itrs-to-geodetic itrs.txt\n"
                                  "  orbconv-batch geodetic-to-itrs place.txt\n"
                                  "  orbconv-batch tle-to-teme sets.tle\n"
                                  "  orbconv-batch tle-to-teme --since-epoch 0:1440:1 --jobs 0 sets.tle\n"
                                  "  orbconv-batch tle-to-gcrs --dut1 0.2 --since-epoch 0:90:10 sets.tle\n"
                                  "  orbconv-batch tle-to-itrs --dut1 0.2 --xp 0.1 --yp 0.3 sets.tle\n"
                                  "  orbconv-batch tle-to-ask --from 2006-06-26 --to 2006-06-27 --step 60 *.tle\n"
                                  "  orbconv-batch tle-to-j2000 --since-epoch 0:60:1 --output csv sets.tle\n"
                                  "  orbconv-batch tle-to-gvsk --earth-radius 6371 --since-epoch 0:60:5 sets.tle\n"
                                  "  orbconv-batch tle-to-gisk --since-freeze 0 sets.tle\n"
                                  "  orbconv-batch convert-odm --to-frame EME2000 --eop finals2000A.all itrf.oem\n"
                                  "  orbconv-batch convert-odm --to-frame GCRF --to-time-system TT --xml state.opm\n"
                                  "  orbconv-batch convert-odm --to-frame TEME --dut1 0.2 --output-dir out *.oem\n"
                                  "  orbconv-batch convert-odm --to-frame ITRF2020 --dut1 0.2 --rows state.omm\n"
                                  "  orbconv-batch gcrs-to-itrs --to-oem --object-name SAT --dut1 0.2 gcrs.txt\n"
                                  "  orbconv-batch tle-to-gcrs --dut1 0.2 --since-epoch 0:90:1 --to-oem sets.tle\n";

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
  out += Tr(kConversionsHeading);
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
    // The descriptions are the catalogue's messages too (a test holds them
    // translated).
    AppendWrapped(out, kConversionIndent, kConversionIndent, Tr(std::string(c.description).c_str()));
    out.append(kConversionIndent + 2, ' ');
    AppendWrapped(out, kConversionIndent + 2, kConversionIndent + 4, RowShape(c));
  }
  out += '\n';
}

void AppendTleFrames(std::string& out) {
  out += Tr(kTleHeading);
  for (const rows::TTleFrameInfo& f : rows::TleFrames()) {
    const std::size_t nameEnd = 2 + ShownWidth(f.name);
    out += "  ";
    out += f.name;
    out.append(nameEnd + 2 > kConversionIndent ? 2 : kConversionIndent - nameEnd, ' ');
    AppendWrapped(out, std::max(kConversionIndent, nameEnd + 2), kConversionIndent,
                  Tr(std::string(f.description).c_str()));
    out.append(kConversionIndent + 2, ' ');
    AppendWrapped(out, kConversionIndent + 2, kConversionIndent + 4,
                  "-> number date " + ColumnNames(rows::TleResultColumns(f.frame)));
  }
}

}  // namespace

std::string HelpText() {
  std::string text(Tr(kIntro));
  AppendConversions(text);
  AppendTleFrames(text);
  text += Tr(kTle);
  text += Tr(kOdm);
  for (const char* paragraph : {kRightNumbers, kIauFrames, kRows, kOptions, kFaults, kExamplesHeading})
    text += Tr(paragraph);
  text += kExamples;
  return text;
}

std::string VersionText() {
  return "orbconv-batch " ORBCONV_VERSION "\n"
         "The batch converter of orbconv: the window's conversions as a command-line filter.\n";
}

}  // namespace batch
