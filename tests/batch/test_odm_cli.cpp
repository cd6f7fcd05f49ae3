// orbconv-batch convert-odm and --to-oem as a user runs them: the converted
// states are the row conversions' results to the last digit, a message
// converted there and back gives its states again with its other blocks
// kept, the errors name the file, the line and the keyword, and an OEM the
// rows give reads back by the library's reader.

#include "odm/OdmReader.h"
#include "text/DecimalPoint.h"
#include "tests/batch/TempFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

const bool kNoEopFound = [] {
  ::setenv("XDG_DATA_HOME", "/nonexistent/orbconv-test-data", 1);
  ::setenv("ORBCONV_ASTROPY_EOP", "", 1);
  return true;
}();

struct TRun {
  std::string out, err;
  int status = -1;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TRun Batch(const TTempFolder& dir, const std::string& arguments) {
  const std::string out = dir.Path("stdout.txt"), err = dir.Path("stderr.txt");
  const std::string command = "env -u LANGUAGE LC_ALL=C '" + std::string(ORBCONV_BATCH_EXE) + "' " + arguments + " >'" +
                              out + "' 2>'" + err + "'";
  const int raw = std::system(command.c_str());
  return {Slurp(out), Slurp(err), WIFEXITED(raw) ? WEXITSTATUS(raw) : -1};
}

// Typed Earth orientation, so that every turn with the Earth counts.
const std::string kEop = " --dut1 -0.1234 --xp 0.12 --yp 0.31 --dx 0.2 --dy -0.1";

// Two segments of one frame in two time systems, the second's epochs of
// the day-of-year form, one with accelerations.
const std::string kOem = R"(CCSDS_OEM_VERS = 2.0
CREATION_DATE = 2024-01-01T00:00:00
ORIGINATOR = TEST

META_START
OBJECT_NAME = SAT
OBJECT_ID = 2020-001A
CENTER_NAME = EARTH
REF_FRAME = ITRF2000
TIME_SYSTEM = UTC
START_TIME = 2021-03-01T00:00:00.125
STOP_TIME = 2021-03-01T00:02:00.125
META_STOP

COMMENT first arc
2021-03-01T00:00:00.125 -4461.233 -5232.871 1.23456 0.8821 -0.74512 7.4313
2021-03-01T00:01:00.125 -4405.114 -5275.002 447.125 1.0412 -0.65503 7.4152
2021-03-01T00:02:00.125 -4339.512 -5311.771 891.552 1.1988 -0.56401 7.3817 0.001 0.002 0.003

META_START
OBJECT_NAME = SAT
OBJECT_ID = 2020-001A
CENTER_NAME = EARTH
REF_FRAME = ITRF2000
TIME_SYSTEM = TT
START_TIME = 2021-060T06:00:00
STOP_TIME = 2021-060T06:01:00
META_STOP

2021-060T06:00:00 6771.0 10.5 -20.25 -0.0125 1.0125 7.5
2021-060T06:01:00 6760.5 71.2 430.0 -0.3125 1.0 7.49

COVARIANCE_START
EPOCH = 2021-060T06:00:00
1.0e-4
0.0 1.0e-4
0.0 0.0 1.0e-4
0.0 0.0 0.0 1.0e-8
0.0 0.0 0.0 0.0 1.0e-8
0.0 0.0 0.0 0.0 0.0 1.0e-8
COVARIANCE_STOP
)";

// The lines of `text` whose date column starts with `prefix`.
std::string LinesFrom(const std::string& text, std::size_t first, std::size_t count) {
  std::istringstream in(text);
  std::string line, picked;
  for (std::size_t k = 0; std::getline(in, line); ++k)
    if (k >= first && k < first + count) picked += line + "\n";
  return picked;
}

TEST(ConvertOdm, StatesAreTheRowConversionsToTheLastDigit) {
  TTempFolder dir;
  const std::string oem = dir.Write("arcs.oem", kOem);
  // The states as rows in their own frame: km and m/s, as the rows read.
  const TRun own = Batch(dir, "convert-odm --rows --to-frame ITRF2000" + kEop + " " + oem);
  ASSERT_EQ(own.status, 0) << own.err;
  // The message's km/s are the rows' m/s as typed: 1.0412 is 1041.2, not
  // the 1041.1999999999998 of 1.0412 * 1000 in doubles.
  EXPECT_NE(own.out.find("2021-03-01T00:01:00.125 -4405.114 -5275.002 447.125 1041.2 -655.03 7415.2\n"),
            std::string::npos)
      << own.out;
  const std::string utc = dir.Write("utc.txt", LinesFrom(own.out, 0, 3));
  const std::string tt = dir.Write("tt.txt", LinesFrom(own.out, 3, 2));
  struct TCase {
    const char* frame;
    const char* conversion;
  };
  for (const TCase& c : {TCase{"EME2000", "itrs-to-j2000"}, TCase{"GCRF", "itrs-to-gcrs"},
                         TCase{"TEME", "itrs-to-teme"}, TCase{"TOD", "itrs-to-tod"}, TCase{"MOD", "itrs-to-mod"}}) {
    SCOPED_TRACE(c.frame);
    const TRun converted = Batch(dir, std::string("convert-odm --rows --to-frame ") + c.frame + kEop + " " + oem);
    ASSERT_EQ(converted.status, 0) << converted.err;
    const TRun rowsUtc = Batch(dir, std::string(c.conversion) + kEop + " " + utc);
    const TRun rowsTt = Batch(dir, std::string(c.conversion) + " --time-scale tt" + kEop + " " + tt);
    EXPECT_EQ(converted.out, rowsUtc.out + rowsTt.out);
  }
  // An OMM: SGP4's state at the epoch is tle-to-teme's of the same set (a
  // set of the verification file of Vallado et al. 2006), then converted as
  // a TEME row.
  const std::string tle = dir.Write("v.tle", "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753\n"
                                             "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667\n");
  const std::string omm = dir.Write(
      "v.omm",
      "CCSDS_OMM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = TEST\nOBJECT_NAME = VANGUARD 1\n"
      "OBJECT_ID = 1958-002B\nCENTER_NAME = EARTH\nREF_FRAME = TEME\nTIME_SYSTEM = UTC\n"
      "MEAN_ELEMENT_THEORY = SGP4\nEPOCH = 2000-06-27T18:50:19.733568\nMEAN_MOTION = 10.82419157\n"
      "ECCENTRICITY = 0.1859667\nINCLINATION = 34.2682\nRA_OF_ASC_NODE = 348.7242\n"
      "ARG_OF_PERICENTER = 331.7664\nMEAN_ANOMALY = 19.3264\nNORAD_CAT_ID = 5\nBSTAR = 0.28098E-4\n"
      "MEAN_MOTION_DOT = 0.00000023\nMEAN_MOTION_DDOT = 0\n");
  const TRun teme = Batch(dir, "tle-to-teme " + tle + " | cut -d' ' -f2-");
  ASSERT_EQ(teme.out.rfind("2000-06-27T18:50:19.733568 7022.46529", 0), 0u) << teme.out;
  EXPECT_EQ(Batch(dir, "convert-odm --rows --to-frame TEME " + omm).out, teme.out);
  const std::string temeRow = dir.Write("teme.txt", teme.out);
  EXPECT_EQ(Batch(dir, "convert-odm --rows --to-frame GCRF" + kEop + " " + omm).out,
            Batch(dir, "teme-to-gcrs" + kEop + " " + temeRow).out);
  // A frame with no conversion of its own from TOD: through the GCRS.
  const std::string opm = dir.Write("tod.opm", "CCSDS_OPM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\n"
                                               "ORIGINATOR = TEST\nOBJECT_NAME = SAT\nOBJECT_ID = 2020-001A\n"
                                               "CENTER_NAME = EARTH\nREF_FRAME = TOD\nTIME_SYSTEM = GPS\n"
                                               "EPOCH = 2021-03-01T00:00:00.125\nX = 7000.5\nY = -120.25\n"
                                               "Z = 33.125\nX_DOT = 0.015\nY_DOT = 7.5\nZ_DOT = 1.25\n");
  const TRun ownOpm = Batch(dir, "convert-odm --rows --to-frame TOD" + kEop + " " + opm);
  const std::string row = dir.Write("tod.txt", ownOpm.out);
  const TRun chained = Batch(dir, "convert-odm --rows --to-frame EME2000" + kEop + " " + opm);
  const TRun gcrs = Batch(dir, "tod-to-gcrs --time-scale gps" + kEop + " " + row);
  const std::string gcrsRow = dir.Write("gcrs.txt", gcrs.out);
  EXPECT_EQ(chained.out, Batch(dir, "gcrs-to-j2000 " + gcrsRow).out);
}

// The numbers of the ephemeris lines of a message read.
std::vector<double> StateNumbers(const std::string& text) {
  std::istringstream in(text);
  const odm::TMessage m = odm::ReadMessage(in, "out");
  std::vector<double> v;
  for (const odm::TSegment& s : m.segments)
    for (const odm::TOemState& state : s.states) v.insert(v.end(), state.values.begin(), state.values.begin() + 6);
  return v;
}

TEST(ConvertOdm, ThereAndBackKeepsTheStatesAndTheBlocks) {
  TTempFolder dir;
  const std::string oem = dir.Write("arcs.oem", kOem);
  const TRun there = Batch(dir, "convert-odm --to-frame EME2000 --to-time-system TAI --xml" + kEop + " -o " +
                                    dir.Path("eme.xml") + " " + oem);
  ASSERT_EQ(there.status, 0) << there.err;
  // What is not kept is said: the accelerations, the matrix's frame.
  EXPECT_NE(there.err.find("arcs.oem:18: note: the accelerations are left out"), std::string::npos) << there.err;
  EXPECT_NE(there.err.find("note: the covariance matrix stays in ITRF2000"), std::string::npos) << there.err;
  const TRun back = Batch(dir, "convert-odm --to-frame ITRF2000 --creation-date 2024-01-01T00:00:00 --originator TEST" +
                                   kEop + " " + dir.Path("eme.xml"));
  ASSERT_EQ(back.status, 0) << back.err;
  const std::vector<double> original = StateNumbers(kOem), returned = StateNumbers(back.out);
  ASSERT_EQ(returned.size(), original.size());
  for (std::size_t k = 0; k < original.size(); ++k) EXPECT_NEAR(returned[k], original[k], 1e-9) << k;
  // The time systems and the epochs' forms come back, the blocks and
  // comments stay, the matrix names its frame.
  EXPECT_NE(back.out.find("TIME_SYSTEM          = TAI"), std::string::npos);
  EXPECT_NE(back.out.find("START_TIME           = 2021-060T05:59:27.816"), std::string::npos) << back.out;
  EXPECT_NE(back.out.find("COMMENT first arc\n2021-03-01T00:00:37.125 "), std::string::npos) << back.out;
  EXPECT_NE(back.out.find("EPOCH                = 2021-060T05:59:27.816\nCOV_REF_FRAME        = ITRF2000\n"),
            std::string::npos)
      << back.out;
  EXPECT_NE(back.out.find("ORIGINATOR           = TEST\n"), std::string::npos);
}

TEST(ConvertOdm, ErrorsNameTheFileTheLineAndTheKeyword) {
  TTempFolder dir;
  const auto withLine = [&](const std::string& name, const std::string& from, const std::string& to) {
    std::string text = kOem;
    text.replace(text.find(from), from.size(), to);
    return dir.Write(name, text);
  };
  struct TCase {
    std::string arguments;
    std::string message;
  };
  const TCase cases[] = {
      {"convert-odm --to-frame ITRF-88 " + dir.Write("ok.oem", kOem),
       "option --to-frame: EME2000, GCRF, ICRF, ITRF2000, ITRF-93, ITRF-97, ITRF2005, ITRF2008, ITRF2014, ITRF2020, "
       "TEME, TOD or MOD, not 'ITRF-88'"},
      {"convert-odm --to-frame GCRF --to-time-system TDB " + dir.Path("ok.oem"),
       "option --to-time-system: TDB is not supported"},
      {"convert-odm --to-frame GCRF --eop none " +
           withLine("moon.oem", "CENTER_NAME = EARTH\nREF_FRAME = ITRF2000\nTIME_SYSTEM = TT",
                    "CENTER_NAME = MOON\nREF_FRAME = ITRF2000\nTIME_SYSTEM = TT"),
       "moon.oem:23: CENTER_NAME: the centre \"MOON\" is not the Earth"},
      {"convert-odm --to-frame GCRF --eop none " + withLine("tdb.oem", "TIME_SYSTEM = UTC", "TIME_SYSTEM = TDB"),
       "tdb.oem:10: TIME_SYSTEM"},
      {"convert-odm --to-frame GCRF --eop none " +
           withLine("bad.oem", "REF_FRAME = ITRF2000\nTIME_SYSTEM = UTC", "REF_FRAME = RTN\nTIME_SYSTEM = UTC"),
       "bad.oem:9: REF_FRAME"},
      // A line the reader refuses after lines already converted.
      {"convert-odm --to-frame GCRF --eop none " +
           withLine("short.oem", "447.125 1.0412 -0.65503 7.4152", "447.125 1.0412"),
       "short.oem:17: an ephemeris line has an epoch and 6 or 9 numbers; this one has 5 fields"},
      {"convert-odm --to-frame GCRF a.oem b.oem", "convert-odm writes one message per file: give --output-dir"},
      {"ask-to-gvsk --to-oem --object-name SAT", "option --to-oem: the results of ask-to-gvsk are not a state"},
      {"gcrs-to-itrs --to-oem", "option --to-oem needs --object-name NAME"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.arguments);
    const TRun r = Batch(dir, c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
  // --output-dir: each file to its own, and two of one name refused.
  std::filesystem::create_directory(dir.Path("out"));
  const std::string opm = dir.Write("state.opm", "CCSDS_OPM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\n"
                                                 "ORIGINATOR = TEST\nOBJECT_NAME = SAT\nOBJECT_ID = 2020-001A\n"
                                                 "CENTER_NAME = EARTH\nREF_FRAME = GCRF\nTIME_SYSTEM = UTC\n"
                                                 "EPOCH = 2021-03-01T00:00:00\nX = 7000\nY = 0\nZ = 0\n"
                                                 "X_DOT = 0\nY_DOT = 7.5\nZ_DOT = 0\n");
  const TRun both = Batch(dir, "convert-odm --to-frame EME2000 --output-dir " + dir.Path("out") + " " + opm + " " +
                                   dir.Path("ok.oem"));
  EXPECT_EQ(both.status, 0) << both.err;
  EXPECT_TRUE(std::filesystem::exists(dir.Path("out/state.opm")));
  EXPECT_TRUE(std::filesystem::exists(dir.Path("out/ok.oem")));
  const TRun same = Batch(dir, "convert-odm --to-frame EME2000 --output-dir " + dir.Path("out") + " " +
                                   dir.Path("ok.oem") + " " + dir.Write("ok.xml", Slurp(dir.Path("out/ok.oem"))));
  EXPECT_EQ(same.status, 2);
  EXPECT_NE(same.err.find("would both be written to"), std::string::npos) << same.err;
  // A file that fails leaves the file of -o as it was.
  const std::string kept = dir.Write("kept.oem", "old\n");
  for (const char* bad : {"bad.oem", "short.oem"})
    EXPECT_EQ(Batch(dir, "convert-odm --to-frame GCRF --eop none -o " + kept + " " + dir.Path(bad)).status, 2);
  EXPECT_EQ(Slurp(kept), "old\n");
}

// Under a Russian locale the reader's errors name the block in Russian, as
// the rest of the message (the locale compiled into a scratch folder when
// the system has none); in English without one.
TEST(ConvertOdm, ErrorsNameTheBlockInTheLanguageOfTheLocale) {
  TTempFolder dir;
  const std::string locales = dir.Path("locales");
  const std::string make =
      "mkdir -p '" + locales + "' && localedef -i ru_RU -f UTF-8 '" + locales + "/ru_RU.UTF-8' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no Russian locale sources";
  const std::string opm = "CCSDS_OPM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = TEST\n"
                          "OBJECT_NAME = SAT\nOBJECT_ID = 2020-001A\nCENTER_NAME = EARTH\nREF_FRAME = GCRF\n"
                          "TIME_SYSTEM = UTC\nEPOCH = 2021-03-01T00:00:00\nX = 7000\nY = 0\nZ = 0\n"
                          "X_DOT = 0\nY_DOT = 7.5\n";
  std::string oem = kOem;
  const std::string line = "2021-03-01T00:01:00.125 -4405.114 -5275.002 447.125 1.0412 -0.65503 7.4152\n";
  oem.replace(oem.find(line), line.size(), line + "INTERPOLATION = HERMITE\n");
  struct TCase {
    std::string file;
    std::string english, russian;
  };
  const TCase cases[] = {
      {dir.Write("no_z_dot.opm", opm), "no_z_dot.opm:14: Z_DOT: missing in the state vector\n",
       "no_z_dot.opm:14: Z_DOT: отсутствует в блоке «вектор состояния»\n"},
      {dir.Write("keyword.oem", oem),
       "keyword.oem:18: INTERPOLATION: out of place (after the keywords of the ephemeris lines)\n",
       "keyword.oem:18: INTERPOLATION: не на своём месте (после ключей блока «строки эфемерид»)\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.file);
    const std::string arguments = " convert-odm --to-frame EME2000 --eop none '" + c.file + "'";
    const TRun english = Batch(dir, arguments);
    EXPECT_EQ(english.status, 2);
    EXPECT_EQ(english.err, "orbconv-batch: " + c.file.substr(0, c.file.rfind('/') + 1) + c.english);
    const std::string ru = dir.Path("ru.txt");
    const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LOCPATH='" + locales +
                                "' LANG=ru_RU.UTF-8 '" + std::string(ORBCONV_BATCH_EXE) + "'" + arguments +
                                " >/dev/null 2>'" + ru + "'";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 2);
    EXPECT_EQ(Slurp(ru), "orbconv-batch: " + c.file.substr(0, c.file.rfind('/') + 1) + c.russian);
  }
}

TEST(ToOem, TheRowsReadBackAsAnEphemeris) {
  TTempFolder dir;
  const std::string in = dir.Write("rows.txt", "2024-03-01T00:00:00 6800 0 0 0 7500 1000\n"
                                               "2024-03-01t00:01Z 6799 400 50 -400 7499 1000\n");
  const TRun rows = Batch(dir, "gcrs-to-itrs --time-scale tt" + kEop + " " + in);
  for (const char* form : {"", " --xml"}) {
    const TRun oem = Batch(dir, std::string("gcrs-to-itrs --time-scale tt --to-oem --object-name SAT --itrf ITRF2014") +
                                    form + kEop + " " + in);
    ASSERT_EQ(oem.status, 0) << oem.err;
    std::istringstream text(oem.out);
    const odm::TMessage m = odm::ReadMessage(text, "oem");
    ASSERT_EQ(m.segments.size(), 1u);
    const odm::TSegment& s = m.segments[0];
    EXPECT_EQ(s.metadata.ValueOf("REF_FRAME"), "ITRF2014");
    EXPECT_EQ(s.metadata.ValueOf("TIME_SYSTEM"), "TT");
    EXPECT_EQ(s.metadata.ValueOf("OBJECT_ID"), "UNKNOWN");
    EXPECT_EQ(s.metadata.ValueOf("START_TIME"), "2024-03-01T00:00:00");
    EXPECT_EQ(s.metadata.ValueOf("STOP_TIME"), "2024-03-01T00:01:00");
    ASSERT_EQ(s.states.size(), 2u);
    // The rows' numbers: km, and m/s as km/s with the decimal point moved,
    // so that the message's velocity read back as m/s is the row's, to the
    // bit (a quotient by 1000 would miss it for about one in four).
    std::istringstream row(rows.out);
    for (const odm::TOemState& state : s.states) {
      std::string date;
      row >> date;
      for (std::size_t k = 0; k < 6; ++k) {
        double x = 0;
        row >> x;
        EXPECT_EQ(k < 3 ? state.values[k] : text::ReadScaledNumber(state.texts[k], 3).value, x) << k;
      }
    }
  }
  // Element sets: a segment each, named by the set.
  const TRun sets = Batch(dir, "tle-to-teme --since-epoch 0:20:10 --to-oem " + std::string(ORBCONV_SOURCE_DIR) +
                                   "/docs/examples/sets.tle");
  ASSERT_EQ(sets.status, 0) << sets.err;
  std::istringstream text(sets.out);
  const odm::TMessage m = odm::ReadMessage(text, "sets");
  ASSERT_GE(m.segments.size(), 2u);
  EXPECT_EQ(m.segments[0].metadata.ValueOf("OBJECT_NAME"), "VANGUARD 1");
  EXPECT_EQ(m.segments[0].metadata.ValueOf("OBJECT_ID"), "1958-002B");
  EXPECT_EQ(m.segments[1].metadata.ValueOf("OBJECT_NAME"), "DELTA 1 DEB");
  EXPECT_EQ(m.segments[0].states.size(), 3u);
}

}  // namespace
