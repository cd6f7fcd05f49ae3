// The built program as a user runs it: messages, standard output and exit
// status.

#include "tests/batch/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

namespace {

// The runs here name their Earth orientation data or expect zero: the
// machine's data folder and python3-astropy's file are kept out of them
// (tests/batch/test_eop_update.py runs the search).
const bool kNoEopFound = [] {
  ::setenv("XDG_DATA_HOME", "/nonexistent/orbconv-test-data", 1);
  ::setenv("ORBCONV_ASTROPY_EOP", "", 1);
  return true;
}();

struct TProcess {
  std::string out;
  std::string err;
  int status = -1;
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Runs a shell command line, standard output and error into files.
TProcess RunShell(const TTempFolder& dir, const std::string& command) {
  const std::string out = dir.Path("stdout.txt");
  const std::string err = dir.Path("stderr.txt");
  const int raw = std::system(("( " + command + " ) >'" + out + "' 2>'" + err + "'").c_str());
  TProcess p;
  p.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  p.out = Slurp(out);
  p.err = Slurp(err);
  return p;
}

const std::string kProgram = std::string("'") + ORBCONV_BATCH_EXE + "'";
// The program in English, whatever the locale of the test run.
const std::string kExe = "env -u LANGUAGE LC_ALL=C " + kProgram;

// Runs the program with `arguments` (shell words) and `input` on its
// standard input.
TProcess RunProgram(const TTempFolder& dir, const std::string& arguments, const std::string& input = "") {
  const std::string in = dir.Write("stdin.txt", input);
  return RunShell(dir, kExe + " " + arguments + " <'" + in + "'");
}

constexpr const char* kRow = "2024-03-01T12:00:00 7000 0 0 0 7546 0\n";

TEST(Program, HelpAndVersion) {
  TTempFolder dir;
  const TProcess help = RunProgram(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: orbconv-batch CONVERSION [OPTION...] [FILE...]\n", 0), 0u);
  EXPECT_EQ(help.err, "");
  const TProcess version = RunProgram(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out.rfind("orbconv-batch ", 0), 0u);
}

TEST(Program, WrongCommandLineIsStatusTwo) {
  TTempFolder dir;
  const TProcess p = RunProgram(dir, "ask-to-moon");
  EXPECT_EQ(p.status, 2);
  EXPECT_EQ(p.out, "");
  EXPECT_EQ(p.err, "orbconv-batch: unknown conversion 'ask-to-moon'\nTry 'orbconv-batch --help'.\n");
}

TEST(Program, EveryRowConvertedIsStatusZeroAndSilent) {
  TTempFolder dir;
  const TProcess p = RunProgram(dir, "ask-to-j2000", std::string(kRow) + kRow);
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.err, "");  // no progress line when standard error is a file
  EXPECT_EQ(std::count(p.out.begin(), p.out.end(), '\n'), 2);
}

TEST(Program, EmptyInputIsStatusZeroWithNoOutput) {
  TTempFolder dir;
  const TProcess p = RunProgram(dir, "state-to-elements", "");
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, "");
  EXPECT_EQ(p.err, "");
}

TEST(Program, MalformedRowsAreStatusOneWithTheirMessages) {
  TTempFolder dir;
  const std::string f =
      dir.Write("m.txt", std::string(kRow) + "2024-03-01 1 2 3\r\n" + "2024-03-01 7000 0 0 abc 7546 0\n" + kRow);
  const TProcess p = RunProgram(dir, "ask-to-j2000 '" + f + "'");
  EXPECT_EQ(p.status, 1);
  EXPECT_EQ(std::count(p.out.begin(), p.out.end(), '\n'), 2);
  EXPECT_EQ(p.err, f + ":2:17: too few values: expected 7 (date X Y Z Vx Vy Vz), found 4\n" + f +
                       ":3:21: Vx: not a number: \"abc\"\n" +
                       "orbconv-batch: rows converted: 2, failed: 2; the first failed: " + f +
                       ":2:17: too few values: expected 7 (date X Y Z Vx Vy Vz), found 4\n");
}

// Each malformed file on its own: the exact messages (FILE stands for the
// file's path), the exit status, the rows still converted.
TEST(Program, MalformedFiles) {
  const std::string row = kRow;
  const std::string huge(2 * 1048576, '1');
  const struct {
    const char* name;
    std::string bytes;
    std::string err;
    int status;
    long rows;
  } cases[] = {
      {"short.txt", row + "2024-03-01 1 2 3\n",
       "FILE:2:17: too few values: expected 7 (date X Y Z Vx Vy Vz), found 4\n", 1, 1},
      {"text.txt", "date x y z vx vy vz\n" + row,
       "FILE:1:1: bad date: expected an ISO 8601 date-time YYYY-MM-DD[Thh:mm[:ss[.fff]]][Z]: \"date\"\n", 1, 1},
      {"empty.txt", "", "", 0, 0},
      {"huge.txt", row + huge + "\n" + row, "FILE:2:1: line longer than 1048576 bytes\n", 1, 2},
      {"binary.bin", std::string("\x7f\x45\x4c\x46\x02\x01\x00\x00\n", 9) + row,
       "FILE:1:9: too few values: expected 7 (date X Y Z Vx Vy Vz), found 1\n", 1, 1},
      {"crlf.txt", "2024-03-01T12:00:00 7000 0 0 0 7546 0\r\n\r\n# c\r\n" + row, "", 0, 2},
      {"zero.txt", "2024-03-01 0 0 0 0 0 0\n", "", 0, 1},  // the zero vector converts to J2000 as itself
  };
  TTempFolder dir;
  for (const auto& c : cases) {
    const std::string f = dir.Write(c.name, c.bytes);
    const TProcess p = RunProgram(dir, "ask-to-j2000 '" + f + "'");
    std::string err = c.err;
    for (std::size_t at; (at = err.find("FILE")) != std::string::npos;) err.replace(at, 4, f);
    // A run with failed rows ends with their account.
    if (c.status == 1)
      err += "orbconv-batch: rows converted: " + std::to_string(c.rows) + ", failed: 1; the first failed: " + err;
    EXPECT_EQ(p.err, err) << c.name;
    EXPECT_EQ(p.status, c.status) << c.name;
    EXPECT_EQ(std::count(p.out.begin(), p.out.end(), '\n'), c.rows) << c.name;
  }
}

// An --eop file that cannot be opened is said with the system's reason.
TEST(Program, AnEopFileThatCannotBeOpenedIsSaidWithTheSystemsReason) {
  TTempFolder dir;
  std::filesystem::create_directory(dir.Path("finals2000A.all"));
  const struct {
    std::string file;
    const char* reason;
  } cases[] = {
      {dir.Path("none/finals2000A.all"), "No such file or directory"},
      {dir.Path("finals2000A.all"), "Is a directory"},
  };
  for (const auto& c : cases) {
    const TProcess p = RunProgram(dir, "gcrs-to-itrs --eop '" + c.file + "'", kRow);
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "orbconv-batch: cannot read the Earth orientation data: " + c.file +
                         ": cannot open the file: " + c.reason + "\n");
  }
}

// An input that is the output file would be read back as it grows: refused
// before any row is read, naming the file, and the file left as it was. The
// output's own file, given by -o, is written beside its old one: no loop.
TEST(Program, AnInputThatIsTheOutputFileIsRefused) {
  TTempFolder dir;
  const std::string f = dir.Write("f.txt", std::string(kRow));
  const std::string g = dir.Write("g.txt", std::string(kRow));
  const struct {
    const char* name;
    std::string command;
    std::string refused;  // the file the message names
  } cases[] = {
      {"appended", kExe + " ask-to-j2000 '" + f + "' >>'" + f + "'", f},
      {"after another file", kExe + " ask-to-j2000 '" + g + "' '" + f + "' >>'" + f + "'", f},
      {"standard input", kExe + " ask-to-j2000 <'" + f + "' >>'" + f + "'", "(standard input)"},
      {"dash", kExe + " ask-to-j2000 - <'" + f + "' >>'" + f + "'", "(standard input)"},
      {"read and written", kExe + " ask-to-j2000 <>'" + f + "' 1>&0", "(standard input)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TProcess p = RunShell(dir, c.command);
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.err, "orbconv-batch: " + c.refused + ": input file is output file\n");
    EXPECT_EQ(Slurp(f), kRow);
  }
  const TProcess other = RunShell(dir, kExe + " ask-to-j2000 '" + f + "' >>'" + g + "'");
  EXPECT_EQ(other.status, 0);
  const std::string appended = Slurp(g);
  EXPECT_EQ(std::count(appended.begin(), appended.end(), '\n'), 2);
  const TProcess devices = RunShell(dir, kExe + " ask-to-j2000 </dev/null >/dev/null");
  EXPECT_EQ(devices.status, 0);
  EXPECT_EQ(devices.err, "");
  const TProcess replaced = RunShell(dir, kExe + " ask-to-j2000 -o '" + f + "' '" + f + "'");
  EXPECT_EQ(replaced.status, 0);
  const std::string converted = Slurp(f);
  EXPECT_EQ(std::count(converted.begin(), converted.end(), '\n'), 1);
  EXPECT_NE(converted, kRow);
}

// Through the program and back, in a pipe: the copied date column lets the
// inverse read the result as it stands.
TEST(Program, RoundTripThroughAPipe) {
  TTempFolder dir;
  const std::string rows = "2024-03-01T12:00:00 7000.5 -12.25 300 -1.5 7546.125 3\n"
                           "1999-12-31T23:59:59.5 -42164.2 100 5 -3074.66 -0.25 1\n";
  const std::string f = dir.Write("a.txt", rows);
  const struct {
    const char* there;
    const char* between;
    const char* back;
  } trips[] = {
      {"ask-to-j2000", "", "j2000-to-ask"},
      {"ask-to-gvsk", " | cut -d' ' -f1-7", "gvsk-to-ask"},  // latitude, longitude, height are outputs only
      {"ask-to-gisk --since-freeze 5000", "", "gisk-to-ask --since-freeze 5000"},
  };
  for (const auto& trip : trips) {
    const std::string pair = trip.there;
    const TProcess q =
        RunShell(dir, kExe + " " + trip.there + " '" + f + "'" + trip.between + " | " + kExe + " " + trip.back);
    std::istringstream back(q.out), start(rows);
    std::string got, want;
    while (std::getline(start, want)) {
      ASSERT_TRUE(static_cast<bool>(std::getline(back, got))) << pair;
      std::istringstream g(got), w(want);
      std::string gDate, wDate;
      g >> gDate;
      w >> wDate;
      EXPECT_EQ(gDate, wDate) << pair;
      for (int k = 0; k < 6; ++k) {
        double gv = 0, wv = 0;
        g >> gv;
        w >> wv;
        // Rounding through two rotations of 42 000 km and 8 km/s.
        EXPECT_NEAR(gv, wv, k < 3 ? 1e-8 : 1e-9) << pair << " column " << k;
      }
    }
  }
}

TEST(Program, StandardInputIsNamedSo) {
  TTempFolder dir;
  const TProcess p = RunProgram(dir, "julian-date -", "2024-03-01\nnot-a-date\n");
  EXPECT_EQ(p.status, 1);
  const std::string message = "(standard input):2:1: bad date: expected an ISO 8601 date-time "
                              "YYYY-MM-DD[Thh:mm[:ss[.fff]]][Z]: \"not-a-date\"";
  EXPECT_EQ(p.err, message + "\norbconv-batch: rows converted: 1, failed: 1; the first failed: " + message + "\n");
}

TEST(Program, FileThatCannotBeOpenedIsStatusTwo) {
  TTempFolder dir;
  const std::string good = dir.Write("g.txt", kRow);
  const std::string missing = dir.Path("none.txt");
  const TProcess p = RunProgram(dir, "ask-to-j2000 '" + missing + "' '" + good + "'");
  EXPECT_EQ(p.status, 2);
  EXPECT_EQ(p.err, "orbconv-batch: cannot open '" + missing + "': No such file or directory\n");
  EXPECT_EQ(std::count(p.out.begin(), p.out.end(), '\n'), 1);  // the readable file is still converted
}

// --keep-going=false stops at the first failed row, --max-errors N at the
// N-th; the account at the end says so and names the first.
TEST(Program, KeepGoingFalseAndMaxErrorsStopThere) {
  TTempFolder dir;
  const std::string input = std::string(kRow) + "x\n" + kRow + "y\n" + kRow + "z\n" + kRow;
  const std::string first = "(standard input):2:2: too few values: expected 7 (date X Y Z Vx Vy Vz), found 1\n";
  const std::string second = "(standard input):4:2: too few values: expected 7 (date X Y Z Vx Vy Vz), found 1\n";
  const std::string third = "(standard input):6:2: too few values: expected 7 (date X Y Z Vx Vy Vz), found 1\n";
  const struct {
    const char* arguments;
    long rows;
    std::string err;
  } cases[] = {
      {"--keep-going=false", 1,
       first + "orbconv-batch: the run stopped at failed row 1; rows converted: 1; the first failed: " + first},
      {"--max-errors 1", 1,
       first + "orbconv-batch: the run stopped at failed row 1; rows converted: 1; the first failed: " + first},
      {"--max-errors 2 -j 2", 2,
       first + second +
           "orbconv-batch: the run stopped at failed row 2; rows converted: 2; the first failed: " + first},
      {"--max-errors 4", 4,
       first + second + third + "orbconv-batch: rows converted: 4, failed: 3; the first failed: " + first},
  };
  for (const auto& c : cases) {
    const TProcess p = RunProgram(dir, std::string("ask-to-j2000 ") + c.arguments, input);
    EXPECT_EQ(p.status, 1) << c.arguments;
    EXPECT_EQ(std::count(p.out.begin(), p.out.end(), '\n'), c.rows) << c.arguments;
    EXPECT_EQ(p.err, c.err) << c.arguments;
  }
}

TEST(Program, OneDateWithoutInput) {
  TTempFolder dir;
  const TProcess p = RunProgram(dir, "julian-date --date 2000-01-01 --decimals 3");
  EXPECT_EQ(p.status, 0);
  EXPECT_EQ(p.out, "2000-01-01 2451544.500 -0.000\n");  // hand derivation: half a day before J2000.0
}

TEST(Program, JobsGiveByteIdenticalOutput) {
  TTempFolder dir;
  std::string text;
  char row[160];
  for (int k = 0; k < 30000; ++k) {
    std::snprintf(row, sizeof row, "2024-%02d-%02dT%02d:00:00 %d.125 %d.5 %d 1.5 7546.0 -%d\n", 1 + k % 12, 1 + k % 28,
                  k % 24, 6500 + k % 900, k % 4000 - 2000, k % 300, k % 7);
    text += k % 997 == 0 ? "broken row\n" : row;
  }
  const std::string f = dir.Write("big.txt", text);
  const TProcess one = RunProgram(dir, "ask-to-gvsk --earth-radius 6371 '" + f + "'");
  const TProcess many = RunProgram(dir, "ask-to-gvsk --earth-radius 6371 --jobs 8 '" + f + "'");
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(many.status, 1);
  EXPECT_EQ(many.out, one.out);
  EXPECT_EQ(many.err, one.err);
  EXPECT_EQ(std::count(one.err.begin(), one.err.end(), '\n'), 31 + 1);  // and their account
}

// A full disk stops the run at the first failed write, with the system's
// reason and status 2, one job or many; endless input ends there too (the
// time limit only guards the test against a run that never stops).
TEST(Program, AFailedWriteStopsTheRunWithTheSystemsReason) {
  TTempFolder dir;
  const std::string row = "'2024-03-01 7000 0 0 0 7546.05 0'";
  const std::string want = "orbconv-batch: cannot write the results: No space left on device\n";
  for (const char* jobs : {"1", "8"}) {
    const TProcess finite =
        RunShell(dir, "yes " + row + " | head -n 500000 | " + kExe + " ask-to-j2000 -j " + jobs + " >/dev/full");
    EXPECT_EQ(finite.status, 2) << jobs;
    EXPECT_EQ(finite.err, want) << jobs;
    const TProcess endless =
        RunShell(dir, "yes " + row + " | timeout 60 " + kExe + " ask-to-j2000 -j " + jobs + " >/dev/full");
    EXPECT_EQ(endless.status, 2) << jobs;
    EXPECT_EQ(endless.err, want) << jobs;
  }
  const TProcess help = RunShell(dir, kExe + " --help >/dev/full");
  EXPECT_EQ(help.status, 2);
  EXPECT_EQ(help.err, want);
}

// The names in a folder, sorted.
std::vector<std::string> Entries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Rows for a run long enough to fill a small disk, row `bad` (from 0) not
// one that converts.
std::string ManyRows(int count, int bad = -1) {
  std::string text;
  char row[160];
  for (int k = 0; k < count; ++k) {
    std::snprintf(row, sizeof row, "2024-03-%02dT%02d:00:00 %d.125 %d.5 %d 1.5 7546.0 -%d\n", 1 + k % 28, k % 24,
                  6500 + k % 900, k % 4000 - 2000, k % 300, k % 7);
    text += k == bad ? "broken row\n" : row;
  }
  return text;
}

// -o FILE: FILE gets what standard output would, byte for byte (rows that
// failed or not, one job or many); the old file is replaced whole, its mode
// kept, and nothing is left beside it.
TEST(Program, OutputFileGetsWhatStandardOutputWould) {
  TTempFolder dir;
  const std::string rows = dir.Write("rows.txt", ManyRows(20000, 7));
  std::filesystem::create_directory(dir.Path("results"));
  const std::string out = dir.Write("results/j2000.txt", std::string(300000, '#'));
  ASSERT_EQ(chmod(out.c_str(), 0640), 0);
  const TProcess piped = RunProgram(dir, "ask-to-j2000 --names --output csv '" + rows + "'");
  ASSERT_EQ(piped.status, 1);
  for (const char* jobs : {"1", "8"}) {
    SCOPED_TRACE(jobs);
    const TProcess p = RunProgram(dir, "ask-to-j2000 --names --output csv -j " + std::string(jobs) + " -o '" + out +
                                           "' '" + rows + "'");
    EXPECT_EQ(p.status, 1);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, piped.err);
    EXPECT_EQ(Slurp(out), piped.out);
    struct stat s {};
    stat(out.c_str(), &s);
    EXPECT_EQ(s.st_mode & 07777, 0640u);
    EXPECT_EQ(Entries(dir.Path("results")), std::vector<std::string>{"j2000.txt"});
  }
  const TProcess date = RunProgram(dir, "julian-date --date 2000-01-01 --decimals 3 --output-file '" + out + "'");
  EXPECT_EQ(date.status, 0);
  EXPECT_EQ(Slurp(out), "2000-01-01 2451544.500 -0.000\n");
}

// A run that fails, or a disk that fills during the write (a file-size
// limit below the results, one job or many), leaves the old FILE byte for
// byte and no temporary file; the message names FILE and gives the reason.
TEST(Program, AFailedRunOrAFullDiskLeavesTheOldOutputFile) {
  TTempFolder dir;
  const std::string rows = dir.Write("rows.txt", ManyRows(20000));
  const std::string missing = dir.Path("none.txt");
  std::filesystem::create_directory(dir.Path("results"));
  const std::string out = dir.Path("results/j2000.txt");
  const std::string old_text = "the old results\n";
  const struct {
    const char* what;
    std::string command;
    std::string err;
  } cases[] = {
      {"an input file that cannot be read", kExe + " ask-to-j2000 -o '" + out + "' '" + rows + "' '" + missing + "'",
       "orbconv-batch: cannot open '" + missing + "': No such file or directory\norbconv-batch: " + out +
           ": left as it was: the input could not be read in full\n"},
      {"a full disk, one job", "ulimit -f 64; " + kExe + " ask-to-j2000 -o '" + out + "' '" + rows + "'",
       "orbconv-batch: " + out + ": cannot write: File too large\n"},
      {"a full disk, eight jobs", "ulimit -f 64; " + kExe + " ask-to-j2000 -j 8 -o '" + out + "' '" + rows + "'",
       "orbconv-batch: " + out + ": cannot write: File too large\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir.Write("results/j2000.txt", old_text);
    const TProcess p = RunShell(dir, c.command);
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.err, c.err);
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(Slurp(out), old_text);
    EXPECT_EQ(Entries(dir.Path("results")), std::vector<std::string>{"j2000.txt"});
  }
}

// A FILE that cannot be made is said before any row is read.
TEST(Program, AnOutputFileThatCannotBeMadeStopsTheRunAtOnce) {
  TTempFolder dir;
  std::filesystem::create_directory(dir.Path("taken"));
  const std::string nowhere = dir.Path("none/j2000.txt");
  const struct {
    std::string file;
    std::string err;
  } cases[] = {
      {nowhere, "orbconv-batch: " + nowhere + ": cannot make a temporary file beside it: No such file or directory\n"},
      {dir.Path("taken"),
       "orbconv-batch: " + dir.Path("taken") + ": cannot put the new file in its place: Is a directory\n"},
  };
  for (const auto& c : cases) {
    const TProcess p = RunProgram(dir, "ask-to-j2000 -o '" + c.file + "'", kRow);
    EXPECT_EQ(p.status, 2);
    EXPECT_EQ(p.err, c.err);
    EXPECT_EQ(p.out, "");
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Path("none")));
  EXPECT_TRUE(Entries(dir.Path("taken")).empty());
}

// A signal that ends the run (kill, Ctrl+C) leaves the old FILE and no
// temporary file beside it; endless input makes sure the run is cut short.
TEST(Program, ASignalThatEndsTheRunLeavesTheOldOutputFile) {
  TTempFolder dir;
  std::filesystem::create_directory(dir.Path("results"));
  const std::string out = dir.Write("results/j2000.txt", "the old results\n");
  for (const char* signal : {"TERM", "INT"}) {
    SCOPED_TRACE(signal);
    const TProcess p = RunShell(dir, "yes '2024-03-01 7000 0 0 0 7546.05 0' | timeout -k 10 -s " + std::string(signal) +
                                         " 1 " + kExe + " ask-to-j2000 -o '" + out + "'");
    EXPECT_EQ(p.status, 124);  // timeout's status for a command it ended
    EXPECT_EQ(Slurp(out), "the old results\n");
    EXPECT_EQ(Entries(dir.Path("results")), std::vector<std::string>{"j2000.txt"});
  }
}

// The examples of --help (after "Examples:") and of the man page (EXAMPLES),
// one command line each, roff's "\-" read as "-".
std::vector<std::string> Examples(const std::string& help, const std::string& manual) {
  std::vector<std::string> examples;
  std::istringstream helpLines(help.substr(help.find("\nExamples:\n") + 11));
  for (std::string line; std::getline(helpLines, line) && line.rfind("  ", 0) == 0;) examples.push_back(line.substr(2));
  const std::size_t from = manual.find(".SH EXAMPLES\n.nf\n") + 17;
  std::istringstream manLines(manual.substr(from, manual.find("\n.fi", from) - from));
  for (std::string line; std::getline(manLines, line);) {
    for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.erase(at, 1);
    examples.push_back(line);
  }
  return examples;
}

// Every example runs as shown, twice (a second run finds the first's
// outputs), in a folder whose files hold rows of the shape their names say.
// The examples with an IERS file are left out: their data is not here; so
// are those that fetch it, which need the network.
TEST(Program, TheExamplesOfTheHelpAndTheManualRun) {
  TTempFolder dir;
  const std::string dated = "2024-03-01T12:00:00 7000 0 0 0 7546 0\n2024-03-02 42164 10 -3 1.5 3074.6 2\n";
  for (const char* name : {"ask.txt", "j2000.txt", "gvsk.txt", "gcrs.txt", "itrs.txt", "sgp4.txt", "cirs.txt",
                           "tirs.txt", "tod.txt", "mod.txt"})
    dir.Write(name, dated);
  dir.Write("gisk.txt", "2024-03-01T12:00:00 60 7000 0 0 0 7546 0\n");
  dir.Write("state.txt", "7000 0 0 0 7546 0\n42164 10 -3 1.5 3074.6 2\n");
  dir.Write("elem.txt", "800 400 51.6 30 10 45\n");
  dir.Write("place.txt", "2024-03-01 45 30 0.4\n2024-03-02 -90 0 -10\n");
  // A set of the verification file of Vallado et al. 2006.
  dir.Write("sets.tle", "1 00005U 58002B   00179.78495062  .00000023  00000-0  28098-4 0  4753\n"
                        "2 00005  34.2682 348.7242 1859667 331.7664  19.3264 10.82419157413667\n");
  // Orbit data messages: an EME2000 state (which GCRF takes by the frame
  // bias alone), an ITRF ephemeris, SGP4 mean elements.
  const std::string header = "CCSDS_OPM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = TEST\n";
  const std::string object = "OBJECT_NAME = SAT\nOBJECT_ID = 2024-001A\nCENTER_NAME = EARTH\n";
  dir.Write("state.opm", header + object +
                             "REF_FRAME = EME2000\nTIME_SYSTEM = UTC\nEPOCH = 2024-03-01T12:00:00\nX = 7000\nY = 0\n"
                             "Z = 0\nX_DOT = 0\nY_DOT = 7.546\nZ_DOT = 0\n");
  dir.Write("itrf.oem", "CCSDS_OEM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = TEST\nMETA_START\n" +
                            object +
                            "REF_FRAME = ITRF2020\nTIME_SYSTEM = UTC\nSTART_TIME = 2024-03-01T12:00:00\n"
                            "STOP_TIME = 2024-03-01T12:01:00\nMETA_STOP\n2024-03-01T12:00:00 7000 0 0 0 7.546 0\n"
                            "2024-03-01T12:01:00 6998 452 0 -0.45 7.53 0\n");
  dir.Write("state.omm", "CCSDS_OMM_VERS = 3.0\nCREATION_DATE = 2024-01-01T00:00:00\nORIGINATOR = TEST\n" + object +
                             "REF_FRAME = TEME\nTIME_SYSTEM = UTC\nMEAN_ELEMENT_THEORY = SGP4\n"
                             "EPOCH = 2024-03-01T12:00:00\nMEAN_MOTION = 15.5\nECCENTRICITY = 0.0005\n"
                             "INCLINATION = 51.6\nRA_OF_ASC_NODE = 30\nARG_OF_PERICENTER = 10\nMEAN_ANOMALY = 45\n"
                             "BSTAR = 0.0001\n");
  std::filesystem::create_directory(dir.Path("out"));
  std::string big;
  for (int k = 0; k < 64; ++k) big += dated;
  dir.Write("big.txt", big);
  const std::filesystem::path program(ORBCONV_BATCH_EXE);
  const std::string path = "PATH='" + program.parent_path().string() + "':\"$PATH\"";
  const std::vector<std::string> examples = Examples(RunProgram(dir, "--help").out, Slurp(ORBCONV_MAN_PAGE));
  ASSERT_GT(examples.size(), 20u);
  for (int run = 1; run <= 2; ++run)
    for (const std::string& example : examples) {
      if (example.find("--eop") != std::string::npos || example.find("eop-update") != std::string::npos) continue;
      SCOPED_TRACE(example);
      const std::string script = dir.Write("example.sh", "set -e\n" + example + "\n");
      const TProcess p =
          RunShell(dir, "cd '" + dir.Path("") + "' && env -u LANGUAGE LC_ALL=C " + path + " sh '" + script + "'");
      EXPECT_EQ(p.status, 0) << p.err;
      EXPECT_EQ(p.err, "");
    }
  std::vector<std::string> pieces;
  for (const std::string& entry : Entries(dir.Path("")))
    if (entry.rfind("part.", 0) == 0) pieces.push_back(entry);
  EXPECT_EQ(pieces.size(), 16u);  // eight pieces and their eight results, made once
}

// Rows that come one by one (tail -f, a terminal, a slow pipe) go out as
// they come: with the input still open and nothing more in it, the row
// written so far is out, one job or many, with --names before it.
TEST(Program, RowsThatComeOneByOneGoOutAsTheyCome) {
  TTempFolder dir;
  for (const char* arguments : {"ask-to-j2000", "ask-to-j2000 -j 3", "ask-to-j2000 --names --output csv"}) {
    SCOPED_TRACE(arguments);
    const std::string in = dir.Path("in"), out = dir.Path("out.txt"), seen = dir.Path("seen.txt");
    std::filesystem::remove(in);
    const std::string script =
        dir.Write("stream.sh", "mkfifo '" + in + "'\n" + kExe + " " + arguments + " <'" + in + "' >'" + out +
                                   "' &\n"
                                   "exec 3>'" +
                                   in +
                                   "'\n"
                                   "echo '" +
                                   std::string(kRow, std::strlen(kRow) - 1) +
                                   "' >&3\n"
                                   "for k in $(seq 100); do\n"
                                   "  [ \"$(grep -c 2024 '" +
                                   out +
                                   "')\" = 1 ] && break\n"
                                   "  sleep 0.05\n"
                                   "done\n"
                                   "grep -c 2024 '" +
                                   out + "' >'" + seen +
                                   "'\n"
                                   "echo '" +
                                   std::string(kRow, std::strlen(kRow) - 1) +
                                   "' >&3\n"
                                   "exec 3>&-\n"
                                   "wait\n");
    const TProcess p = RunShell(dir, "sh '" + script + "'");
    EXPECT_EQ(p.status, 0) << p.err;
    EXPECT_EQ(Slurp(seen), "1\n");  // the first row was out within 5 s, before the second came
    const std::string all = Slurp(out);
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'),
              std::string(arguments).find("--names") != std::string::npos ? 3 : 2);
  }
}

// A reader that has gone (head, a closed pager) ends the run as it ends GNU
// filters: quietly, by SIGPIPE (status 141 in the shell), at once; with -o,
// a closed standard error ends it so too, and the file stays as it was with
// no temporary file beside it.
TEST(Program, AClosedPipeEndsTheRunQuietly) {
  TTempFolder dir;
  std::string rows, bad;
  for (int k = 0; k < 100000; ++k) rows += kRow, bad += "2024-03-01 1 2\n";
  const std::string in = dir.Write("ask.txt", rows);
  const std::string wrong = dir.Write("bad.txt", bad);
  std::filesystem::create_directory(dir.Path("results"));
  const std::string out = dir.Write("results/j2000.txt", "the old results\n");
  const struct {
    const char* name;
    std::string pipeline;
  } cases[] = {
      {"results", kExe + " ask-to-j2000 '" + in + "' 2>'" + dir.Path("err.txt") + "' | head -n 1"},
      {"results of many jobs", kExe + " ask-to-j2000 -j 4 '" + in + "' 2>'" + dir.Path("err.txt") + "' | head -n 1"},
      {"messages with -o", kExe + " ask-to-j2000 -o '" + out + "' '" + wrong + "' 2>&1 >/dev/null | head -c 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string script = dir.Write("pipe.sh", c.pipeline + "\nexit ${PIPESTATUS[0]}\n");
    const TProcess p = RunShell(dir, "bash '" + script + "'");
    EXPECT_EQ(p.status, 141);
    EXPECT_EQ(Slurp(dir.Path("err.txt")), "");
    EXPECT_EQ(Slurp(out), "the old results\n");
    EXPECT_EQ(Entries(dir.Path("results")), std::vector<std::string>{"j2000.txt"});
  }
}

// --names: a first row naming each column with its unit, separated as the
// values are; read back, such a row is passed over, so a named result
// converts back as it stands.
TEST(Program, NamesRowAndItsRoundTrip) {
  TTempFolder dir;
  const struct {
    const char* arguments;
    const char* names;
  } cases[] = {
      {"ask-to-j2000 --names", "date X_km Y_km Z_km Vx_m_s Vy_m_s Vz_m_s\n"},
      {"ask-to-gvsk --names --output=csv",
       "date,X_km,Y_km,Z_km,Vx_m_s,Vy_m_s,Vz_m_s,latitude_deg,longitude_deg,height_km\n"},
      {"ask-to-gisk --names --output tsv", "date\tT_s\tX_km\tY_km\tZ_km\tVx_m_s\tVy_m_s\tVz_m_s\n"},
      {"ask-to-gisk --names --since-freeze 60 --date 2024-03-01", "X_km Y_km Z_km Vx_m_s Vy_m_s Vz_m_s\n"},
      {"state-to-elements --names", "A_km e i_deg omega_deg niu_deg w_deg Ha_km Hp_km Eniu_deg u_deg\n"},
      {"julian-date --names --date 2024-03-01", "date JD_days T_centuries\n"},
  };
  for (const auto& c : cases) {
    const TProcess p = RunProgram(dir, c.arguments, "");
    EXPECT_EQ(p.out.substr(0, p.out.find('\n') + 1), c.names) << c.arguments;
  }

  const std::string in =
      dir.Write("ask.txt", "2024-03-01T12:00:00 7000 0 0 0 7546 0\n2024-03-02 42164 10 -3 1.5 3074.6 2\n");
  const std::string there = kExe + " ask-to-gvsk --earth-radius 6371 '" + in + "'";
  const TProcess direct = RunShell(dir, there + " | " + kExe + " gvsk-to-ask");
  const TProcess named = RunShell(dir, there + " --names | " + kExe + " gvsk-to-ask");
  const TProcess namedTwice = RunShell(dir, there + " --names | " + kExe + " gvsk-to-ask --names");
  EXPECT_EQ(direct.status, 0) << direct.err;
  EXPECT_EQ(std::count(direct.out.begin(), direct.out.end(), '\n'), 2);
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, direct.out);
  EXPECT_EQ(namedTwice.out, "date X_km Y_km Z_km Vx_m_s Vy_m_s Vz_m_s\n" + direct.out);
}

// The IAU conversions with zero Earth orientation data (--eop none) say so
// once per run, one job or many, as the choice it is, on standard error
// only; an EOP file that cannot be read stops the run before any row with
// its line and reason.
TEST(Program, IauConversionsSayWhatTheyAssumeAndStopOnABadEopFile) {
  TTempFolder dir;
  std::string text;
  char row[160];
  for (int k = 0; k < 20000; ++k) {
    std::snprintf(row, sizeof row, "2024-03-%02dT%02d:%02d:00 %d.5 -120.25 %d 1.5 7546.0 -%d\n", 1 + k % 28, k % 24,
                  k % 60, 6500 + k % 900, k % 300, k % 7);
    text += row;
  }
  const std::string f = dir.Write("gcrs.txt", text);
  const std::string note =
      "orbconv-batch: note: Earth orientation zero, as --eop none asks: UT1 - UTC, polar motion and the celestial "
      "pole offsets are 0\n";
  // --eop none: zero asked for, without the search for the user's data.
  const TProcess one = RunProgram(dir, "gcrs-to-itrs --eop none '" + f + "'");
  const TProcess many = RunProgram(dir, "gcrs-to-itrs --eop none --jobs 8 '" + f + "'");
  EXPECT_EQ(one.status, 0);
  EXPECT_EQ(one.err, note);
  EXPECT_EQ(many.err, note);
  EXPECT_EQ(many.out, one.out);
  EXPECT_EQ(std::count(one.out.begin(), one.out.end(), '\n'), 20000);
  const TProcess typed = RunProgram(dir, "gcrs-to-itrs --dut1 -0.1 --xp 0.12 --yp 0.3 '" + f + "'");
  EXPECT_EQ(typed.status, 0);
  EXPECT_EQ(typed.err, "");
  EXPECT_NE(typed.out, one.out);

  // With --names the names are line one, as readers of tables take the
  // header, and the note stays on standard error; through --names and back
  // the names are passed over.
  const TProcess names = RunProgram(dir, "gcrs-to-itrs --eop none --names", std::string(kRow));
  EXPECT_EQ(names.out.substr(0, names.out.find('\n') + 1), "date X_km Y_km Z_km Vx_m_s Vy_m_s Vz_m_s\n");
  EXPECT_EQ(std::count(names.out.begin(), names.out.end(), '\n'), 2);
  EXPECT_EQ(names.err, note);
  const TProcess named = RunShell(dir, kExe + " gcrs-to-itrs --names '" + f + "' 2>/dev/null | " + kExe +
                                           " itrs-to-gcrs --names 2>/dev/null | head -n 3");
  EXPECT_EQ(named.out.substr(0, named.out.find('\n') + 1), "date X_km Y_km Z_km Vx_m_s Vy_m_s Vz_m_s\n");

  std::string eop;
  for (int d = 0; d < 6; ++d) {
    std::snprintf(row, sizeof row, "24 3%2d %8.2f I  0.080504 0.000028  0.263145 0.000028  I 0.5912821 0.0000077\n",
                  1 + d, 60370.0 + d);
    eop += d == 3 ? std::string(row).replace(18, 9, " 0.08x504") : row;
  }
  const std::string bad = dir.Write("finals2000A.daily", eop);
  const TProcess refused = RunProgram(dir, "gcrs-to-itrs --eop '" + bad + "' '" + f + "'");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "orbconv-batch: cannot read the Earth orientation data: " + bad +
                             ":4: columns 19-27 (Bulletin A PM-x): not a number: \"0.08x504\"\n");
}

// Earth orientation that cannot be right stops the run before any row, with
// status 2 and the reason: a typed value beyond its range, a device without
// end given as the file. Rows past a file's observed days are noted once
// with the day its predictions start.
TEST(Program, HostileEarthOrientationIsRefusedAndPredictionsAreNoted) {
  TTempFolder dir;
  const std::string rows = dir.Write("gcrs.txt", "2017-01-01T12:00 7000 0 0 0 7546 0\n"
                                                 "2017-01-03T12:00 7000 0 0 0 7546 0\n"
                                                 "2017-01-03T18:00 7000 0 0 0 7546 0\n");
  const struct {
    const char* what;
    std::string arguments;
    std::string message;  // the first line of standard error
  } cases[] = {
      {"--dut1 5", "gcrs-to-itrs --dut1 5 '" + rows + "'",
       "orbconv-batch: option --dut1: '5' is larger in magnitude than 1 s, the IERS series' extreme with a margin\n"},
      {"--xp 1e300", "gcrs-to-itrs --xp 1e300 '" + rows + "'",
       "orbconv-batch: option --xp: '1e300' is larger in magnitude than 1 arcsec, the IERS series' extreme with a "
       "margin\n"},
      {"--eop /dev/zero", "gcrs-to-itrs --eop /dev/zero --eop-format finals2000a '" + rows + "'",
       "orbconv-batch: cannot read the Earth orientation data: /dev/zero:1: line longer than 1024 bytes: not a line "
       "of an Earth orientation file\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TProcess r = RunProgram(dir, c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.message);
  }

  std::string eop;
  char line[200];
  for (int d = 0; d < 4; ++d) {
    const char flag = d < 2 ? 'I' : 'P';
    std::snprintf(line, sizeof line, "17 1%2d %8.2f %c  0.080504 0.000028  0.263145 0.000028  %c 0.5912821 0.0000077\n",
                  1 + d, 57754.0 + d, flag, flag);
    eop += line;
  }
  const std::string finals = dir.Write("finals.daily", eop);
  const TProcess predicted = RunProgram(dir, "gcrs-to-itrs --eop '" + finals + "' '" + rows + "'");
  EXPECT_EQ(predicted.status, 0);
  EXPECT_EQ(std::count(predicted.out.begin(), predicted.out.end(), '\n'), 3);
  EXPECT_EQ(predicted.err,
            "orbconv-batch: note: the Earth orientation file gives no celestial pole offsets dX, dY for some dates: "
            "they are taken as zero there\n"
            "orbconv-batch: note: some dates lie past the last observed day of the Earth orientation file: its values "
            "from 2017-01-03 on are predictions\n");
}

// The Earth orientation's notices come only where the results rest on the
// data: the bias-precession of the mean equator of date reads TT alone, so
// its UTC dates need no data, are not refused outside a file's days and
// give no note; its UT1 dates take UT1 - UTC from the data.
TEST(Program, EarthOrientationIsSaidOnlyWhereItApplies) {
  TTempFolder dir;
  const std::string rows = dir.Write("rows.txt", "2024-03-01T12:00 7000 0 0 0 7546 0\n"
                                                 "2024-03-02T00:00 -42164 5.5 0 0 -3074 0.125\n");
  std::string eop;
  char line[200];
  for (int d = 0; d < 4; ++d) {
    std::snprintf(line, sizeof line, "17 1%2d %8.2f I  0.080504 0.000028  0.263145 0.000028  I 0.5912821 0.0000077\n",
                  1 + d, 57754.0 + d);
    eop += line;
  }
  const std::string finals2017 = dir.Write("finals.daily", eop);
  const std::string searched =
      "orbconv-batch: warning: no Earth orientation data in /nonexistent/orbconv-test-data/orbconv nor "
      "python3-astropy's file; 'orbconv-batch eop-update' fetches the IERS files\n";
  const std::string zero =
      "orbconv-batch: note: no Earth orientation data given (--eop, or --dut1, --xp, --yp, --dx, --dy): UT1 - UTC, "
      "polar motion and the celestial pole offsets are taken as zero\n";
  const std::string chosen =
      "orbconv-batch: note: Earth orientation zero, as --eop none asks: UT1 - UTC, polar motion and the celestial "
      "pole offsets are 0\n";
  const std::string outside = "orbconv-batch: rows converted: 0, failed: 2; the first failed: " + rows +
                              ":1:1: conversion failed: " + finals2017 +
                              ": no Earth orientation data for MJD 60370.50000 (UTC); the file covers 2017-01-01 to "
                              "2017-01-04 (MJD 57754 to 57757)\n";
  const TProcess plain = RunProgram(dir, "gcrs-to-mod '" + rows + "'");
  ASSERT_EQ(plain.status, 0) << plain.err;
  const struct {
    std::string arguments;
    int status;
    std::string err;
  } cases[] = {
      {"gcrs-to-mod", 0, ""},
      {"mod-to-gcrs", 0, ""},
      {"gcrs-to-mod --eop none", 0, ""},
      {"gcrs-to-mod --time-scale tt", 0, ""},
      {"gcrs-to-mod --eop '" + finals2017 + "'", 0, ""},
      {"mod-to-gcrs --dut1 0.3", 0, ""},
      {"j2000-to-gcrs", 0, ""},
      {"gcrs-to-mod --time-scale ut1", 0, searched + zero},
      {"gcrs-to-mod --time-scale ut1 --eop none", 0, chosen},
      {"gcrs-to-tod", 0, searched + zero},
      {"itrs-to-mod --eop none", 0, chosen},
      {"gcrs-to-tirs --eop '" + finals2017 + "'", 1, outside},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const TProcess r = RunProgram(dir, c.arguments + " '" + rows + "'");
    EXPECT_EQ(r.status, c.status);
    const std::size_t lastLine = r.err.rfind('\n', r.err.size() - 2);
    EXPECT_EQ(c.status == 0 ? r.err : r.err.substr(lastLine + 1), c.err);
    // UTC dates: the same numbers with the data or without.
    if (c.arguments.rfind("gcrs-to-mod", 0) == 0 && c.arguments.find("--time-scale") == std::string::npos) {
      EXPECT_EQ(r.out, plain.out);
    }
  }
}

// The options a --help text lists: its lines "  --name ..." and
// "  -x, --name ...".
std::vector<std::string> HelpOptions(const std::string& help) {
  std::vector<std::string> options;
  std::istringstream lines(help);
  for (std::string line; std::getline(lines, line);) {
    std::size_t at = line.rfind("  --", 0) == 0 ? 2 : line.rfind("  -", 0) == 0 && line.find(", --") == 4 ? 6 : 0;
    if (at != 0) options.push_back(line.substr(at, line.find(' ', at) - at));
  }
  return options;
}

// Messages in Russian under a Russian locale, the numeric faults and the
// system's reasons included; in English without one. The locale is compiled
// into a scratch folder when the system has none.
TEST(Program, MessagesInTheLanguageOfTheLocale) {
  TTempFolder dir;
  const std::string locales = dir.Path("locales");
  const std::string make =
      "mkdir -p '" + locales + "' && localedef -i ru_RU -f UTF-8 '" + locales + "/ru_RU.UTF-8' >/dev/null 2>&1";
  if (std::system(make.c_str()) != 0) GTEST_SKIP() << "no Russian locale sources";
  const std::string russian =
      "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LOCPATH='" + locales + "' LANG=ru_RU.UTF-8 " + kProgram;
  const std::string rows = dir.Write("rows.txt", "0 0 0 0 0 0\n1 2\n");
  const TProcess ru = RunShell(dir, russian + " state-to-elements '" + rows + "'");
  EXPECT_EQ(ru.status, 1);
  EXPECT_EQ(ru.err, rows + ":1:1: перевод не выполнен: Деление на ноль: расстояние от центра Земли равно нулю\n" +
                        rows + ":2:4: мало значений: ожидалось 6 (X Y Z Vx Vy Vz), найдено 2\n" +
                        "orbconv-batch: строк переведено: 0, не переведено: 2; первая непереведённая: " + rows +
                        ":1:1: перевод не выполнен: Деление на ноль: расстояние от центра Земли равно нулю\n");
  const TProcess refused = RunShell(dir, russian + " ask-to-moon");
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(refused.err, "orbconv-batch: неизвестный перевод 'ask-to-moon'\nСм. 'orbconv-batch --help'.\n");
  const TProcess date = RunShell(dir, "echo '2024-03-01T12:30:60 1 2 3 4 5 6' | " + russian + " ask-to-j2000");
  const std::string leap = "(стандартный ввод):1:18: неверная дата: секунда 60 возможна только в 23:59 (секунда "
                           "координации): \"2024-03-01T12:30:60\"\n";
  EXPECT_EQ(date.err, leap + "orbconv-batch: строк переведено: 0, не переведено: 1; первая непереведённая: " + leap);

  const TProcess iau = RunShell(dir, "echo '1959-12-31 1 2 3 4 5 6' | " + russian + " gcrs-to-itrs --eop none");
  const std::string before1960 =
      "(стандартный ввод):1:1: перевод не выполнен: шкала UTC определена с 1960 года; дата относится к 1959\n";
  EXPECT_EQ(iau.err, "orbconv-batch: примечание: параметры ориентации Земли нулевые, как задано --eop none: UT1 - UTC, "
                     "движение полюса и поправки к положению небесного полюса равны 0\n" +
                         before1960 +
                         "orbconv-batch: строк переведено: 0, не переведено: 1; первая непереведённая: " + before1960);

  const std::string eop = dir.Write("finals2000A.all", "17 1 1 57754.00 I  0.08x504 0.000028\n");
  const TProcess file = RunShell(dir, russian + " gcrs-to-itrs --eop '" + eop + "' </dev/null");
  EXPECT_EQ(file.status, 2);
  EXPECT_EQ(file.err, "orbconv-batch: не удаётся прочитать параметры ориентации Земли: " + eop +
                          ":1: колонки 19-27 (Bulletin A PM-x): не число: \"0.08x504\"\n");

  const TProcess domain = RunShell(dir, "echo '7000 1.5 0 0 10 0' | " + russian + " elements-to-state");
  EXPECT_EQ(domain.err.rfind("(стандартный ввод):1:1: перевод не выполнен: sqrt: аргумент вне области определения "
                             "функции (DOMAIN error)\n",
                             0),
            0u)
      << domain.err;
  const std::string absent = dir.Path("none/finals2000A.all");
  const TProcess unopened = RunShell(dir, russian + " gcrs-to-itrs --eop '" + absent + "' </dev/null");
  EXPECT_EQ(unopened.status, 2);
  EXPECT_EQ(unopened.err.rfind("orbconv-batch: не удаётся прочитать параметры ориентации Земли: " + absent +
                                   ": не удаётся открыть файл: ",
                               0),
            0u)
      << unopened.err;

  const std::string nowhere = dir.Path("none/out.txt");
  const TProcess output = RunShell(dir, russian + " ask-to-j2000 -o '" + nowhere + "' </dev/null");
  EXPECT_EQ(output.status, 2);
  EXPECT_EQ(output.err.rfind("orbconv-batch: " + nowhere + ": не удаётся создать рядом с ним временный файл: ", 0), 0u)
      << output.err;

  // --help too, in the same shape: within 79 columns, no line ending in
  // blanks, the same options.
  const TProcess help = RunShell(dir, russian + " --help");
  const TProcess englishHelp = RunProgram(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Использование: orbconv-batch ПЕРЕВОД [ПАРАМЕТР...] [ФАЙЛ...]\n", 0), 0u) << help.out;
  EXPECT_NE(help.out.find("\n  ask-to-j2000       абсолютная система (АСК) в J2000\n"), std::string::npos);
  for (const TProcess* p : {&help, &englishHelp}) {
    std::istringstream lines(p->out);
    for (std::string line; std::getline(lines, line);) {
      const auto shown = std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; });
      EXPECT_LE(shown, 79) << line;
      EXPECT_TRUE(line.empty() || line.back() != ' ') << line;
    }
  }
  EXPECT_EQ(HelpOptions(help.out), HelpOptions(englishHelp.out));
  EXPECT_GT(HelpOptions(help.out).size(), 20u);

  const TProcess en = RunShell(dir, kExe + " state-to-elements '" + rows + "'");
  EXPECT_EQ(en.err, rows + ":1:1: conversion failed: division by zero: the distance from the Earth's centre is zero\n" +
                        rows + ":2:4: too few values: expected 6 (X Y Z Vx Vy Vz), found 2\n" +
                        "orbconv-batch: rows converted: 0, failed: 2; the first failed: " + rows +
                        ":1:1: conversion failed: division by zero: the distance from the Earth's centre is zero\n");
}

}  // namespace
