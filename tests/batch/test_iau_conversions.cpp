// The IAU frames' conversions of orbconv-batch: rows in screen units (km,
// m/s) through iau::TIauFrames in SI units, the Earth orientation options,
// the row faults worded by the converter, and what the results rest on.

#include "rows/EarthOrientationInput.h"
#include "rows/IauConverter.h"
#include "rows/RowFaultText.h"
#include "batch/Options.h"
#include "batch/RowProcessor.h"
#include "fault/DomainError.h"
#include "iau/EopFile.h"
#include "iau/FrameBias.h"
#include "iau/IauError.h"
#include "iau/IauFrames.h"
#include "tests/iau/EopFixtures.h"
#include "tests/batch/RowCases.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

using batch_test::OptionsFor;

std::string Refusal(std::vector<std::string_view> args) {
  const batch::TCommandLine c = batch::ParseCommandLine(args, 4);
  EXPECT_EQ(c.action, batch::TCommandLine::EAction::Error);
  return c.error;
}

using TOutcome = batch_test::TLineOutcome;

// Every line here is line 3 of "in.txt".
TOutcome Convert(const batch::TOptions& options, std::string_view line) {
  return batch_test::ConvertLine(options, line, 3);
}

// The numbers of a result row after its date.
std::vector<double> Values(const std::string& row) {
  std::istringstream in(row);
  std::string date;
  in >> date;
  std::vector<double> v;
  for (double x; in >> x;) v.push_back(x);
  return v;
}

const iau::TEopValues kTypical = [] {
  iau::TEopValues e;
  e.dut1 = -0.25;
  e.xp = 0.15 * iau::kRadPerArcsec;
  e.yp = 0.35 * iau::kRadPerArcsec;
  e.dX = 0.2 * iau::kRadPerMilliarcsec;
  e.dY = -0.1 * iau::kRadPerMilliarcsec;
  return e;
}();
const std::vector<std::string_view> kTypicalFlags{"--dut1", "-0.25", "--xp", "0.15", "--yp",
                                                  "0.35",   "--dx",  "0.2",  "--dy", "-0.1"};

using TLibraryCall = iau::TState (*)(iau::TIauFrames&, iau::TUtc, const iau::TState&);

struct TFrameCase {
  const char* conversion;
  TLibraryCall call;
  const char* reverse;
};

const TFrameCase kFrameCases[] = {
    {"gcrs-to-itrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.GcrsToItrs(t, s); },
     "itrs-to-gcrs"},
    {"itrs-to-gcrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.ItrsToGcrs(t, s); },
     "gcrs-to-itrs"},
    {"j2000-to-gcrs", [](iau::TIauFrames&, iau::TUtc, const iau::TState& s) { return iau::J2000ToGcrs(s); },
     "gcrs-to-j2000"},
    {"gcrs-to-j2000", [](iau::TIauFrames&, iau::TUtc, const iau::TState& s) { return iau::GcrsToJ2000(s); },
     "j2000-to-gcrs"},
    {"j2000-to-itrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.J2000ToItrs(t, s); },
     "itrs-to-j2000"},
    {"itrs-to-j2000", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.ItrsToJ2000(t, s); },
     "j2000-to-itrs"},
    {"teme-to-itrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.TemeToItrs(t, s); },
     "itrs-to-teme"},
    {"itrs-to-teme", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.ItrsToTeme(t, s); },
     "teme-to-itrs"},
    {"teme-to-gcrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.TemeToGcrs(t, s); },
     "gcrs-to-teme"},
    {"gcrs-to-teme", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.GcrsToTeme(t, s); },
     "teme-to-gcrs"},
    {"gcrs-to-cirs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.GcrsToCirs(t, s); },
     "cirs-to-gcrs"},
    {"cirs-to-gcrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.CirsToGcrs(t, s); },
     "gcrs-to-cirs"},
    {"gcrs-to-tirs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.GcrsToTirs(t, s); },
     "tirs-to-gcrs"},
    {"tirs-to-gcrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.TirsToGcrs(t, s); },
     "gcrs-to-tirs"},
    {"itrs-to-cirs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.ItrsToCirs(t, s); },
     "cirs-to-itrs"},
    {"cirs-to-itrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.CirsToItrs(t, s); },
     "itrs-to-cirs"},
    {"itrs-to-tirs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.ItrsToTirs(t, s); },
     "tirs-to-itrs"},
    {"tirs-to-itrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.TirsToItrs(t, s); },
     "itrs-to-tirs"},
    {"gcrs-to-tod", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.GcrsToTod(t, s); },
     "tod-to-gcrs"},
    {"tod-to-gcrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.TodToGcrs(t, s); },
     "gcrs-to-tod"},
    {"itrs-to-tod", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.ItrsToTod(t, s); },
     "tod-to-itrs"},
    {"tod-to-itrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.TodToItrs(t, s); },
     "itrs-to-tod"},
    {"gcrs-to-mod", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.GcrsToMod(t, s); },
     "mod-to-gcrs"},
    {"mod-to-gcrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.ModToGcrs(t, s); },
     "gcrs-to-mod"},
    {"itrs-to-mod", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.ItrsToMod(t, s); },
     "mod-to-itrs"},
    {"mod-to-itrs", [](iau::TIauFrames& f, iau::TUtc t, const iau::TState& s) { return f.ModToItrs(t, s); },
     "itrs-to-mod"},
};

// Each conversion is the library's, in km and m/s, on a LEO and a GEO row;
// its reverse brings the row back to a few parts in 1e15.
TEST(IauConversions, AreTheLibrarysInScreenUnitsAndUndoEachOther) {
  const char* rows[] = {"2024-03-01T12:34:56.5 6778.137 -12.5 3.25 -1.5 4762.8 6010.2",
                        "2016-12-31T23:59:60.5 29814.5 29814.5 0 -2174.1 2174.1 0.5"};
  const int fields[][6] = {{2024, 3, 1, 12, 34, 56}, {2016, 12, 31, 23, 59, 60}};
  for (const TFrameCase& c : kFrameCases)
    for (int k = 0; k < 2; ++k) {
      std::vector<std::string_view> args{c.conversion};
      args.insert(args.end(), kTypicalFlags.begin(), kTypicalFlags.end());
      if (std::strstr(c.conversion, "j2000-to-gcrs") || std::strstr(c.conversion, "gcrs-to-j2000")) args.resize(1);
      const TOutcome r = Convert(OptionsFor(args), rows[k]);
      ASSERT_TRUE(r.ok) << c.conversion << ": " << r.err;
      const std::vector<double> got = Values(r.out);
      ASSERT_EQ(got.size(), 6u);

      iau::TIauFrames frames(iau::TEarthOrientation::Fixed(kTypical));
      const std::vector<double> typed = Values(rows[k]);
      const iau::TState in{{typed[0] * 1000.0, typed[1] * 1000.0, typed[2] * 1000.0}, {typed[3], typed[4], typed[5]}};
      const iau::TUtc utc = iau::UtcFromCalendar(fields[k][0], fields[k][1], fields[k][2], fields[k][3], fields[k][4],
                                                 fields[k][5] + 0.5);
      const iau::TState want = c.call(frames, utc, in);
      for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(got[i], want.r[i] / 1000.0) << c.conversion << " " << i;
        EXPECT_EQ(got[3 + i], want.v[i]) << c.conversion << " " << i;
      }

      std::vector<std::string_view> back{c.reverse};
      back.insert(back.end(), args.begin() + 1, args.end());
      const TOutcome b = Convert(OptionsFor(back), r.out.substr(0, r.out.size() - 1));
      ASSERT_TRUE(b.ok) << b.err;
      const std::vector<double> again = Values(b.out);
      for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(again[i], typed[i], 1e-14 * 45000.0) << c.conversion << " and back, " << i;
    }
}

// One instant in each time scale of --time-scale: the same result row but
// for the date, to the rounding of two-part dates (some 1e-11 s, 3e-8 m at
// GEO). 2016-12-31T23:59:60.5 UTC is inside a leap second: TAI - UTC is 36 s
// then and 37 s after; UT1 = UTC + dUT1 (-0.25 s).
TEST(IauConversions, OneInstantInEveryTimeScaleGivesOneRow) {
  struct TTyped {
    const char* scale;
    const char* date;
  };
  const std::vector<std::vector<TTyped>> instants{
      {{"utc", "2024-03-01T12:34:56.5"},
       {"tai", "2024-03-01T12:35:33.5"},
       {"tt", "2024-03-01T12:36:05.684"},
       {"gps", "2024-03-01T12:35:14.5"},
       {"ut1", "2024-03-01T12:34:56.25"}},
      {{"utc", "2016-12-31T23:59:60.5"},
       {"tai", "2017-01-01T00:00:36.5"},
       {"tt", "2017-01-01T00:01:08.684"},
       {"gps", "2017-01-01T00:00:17.5"}},
  };
  for (const char* conversion : {"gcrs-to-itrs", "itrs-to-tod", "gcrs-to-mod", "tirs-to-gcrs"}) {
    for (const std::vector<TTyped>& instant : instants) {
      std::vector<double> first;
      for (const TTyped& t : instant) {
        SCOPED_TRACE(std::string(conversion) + " " + t.scale);
        std::vector<std::string_view> args{conversion, "--time-scale", t.scale};
        args.insert(args.end(), kTypicalFlags.begin(), kTypicalFlags.end());
        const TOutcome r = Convert(OptionsFor(args), std::string(t.date) + " 29814.5 29814.5 10 -2174.1 2174.1 0.5");
        ASSERT_TRUE(r.ok) << r.err;
        const std::vector<double> got = Values(r.out);
        ASSERT_EQ(got.size(), 6u);
        if (first.empty()) first = got;
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], first[i], 1e-10) << i;  // km
        for (int i = 3; i < 6; ++i) EXPECT_NEAR(got[i], first[i], 1e-10) << i;  // m/s
      }
    }
  }
}

// --time-scale: one of its five words, and only where the date is an instant.
TEST(IauConversions, TimeScaleOptionIsCheckedAndSecondSixtyIsUtcAlone) {
  EXPECT_EQ(Refusal({"gcrs-to-itrs", "--time-scale", "tdb"}),
            "option --time-scale: utc, tt, tai, gps or ut1, not 'tdb'");
  EXPECT_EQ(Refusal({"j2000-to-gcrs", "--time-scale", "tt"}),
            "option --time-scale: j2000-to-gcrs does not read the date as an instant of a time scale");
  EXPECT_EQ(Refusal({"ask-to-gvsk", "--time-scale", "utc"}),
            "option --time-scale: ask-to-gvsk does not read the date as an instant of a time scale");
  const TOutcome r = Convert(OptionsFor({"gcrs-to-itrs", "--time-scale", "tt", "--dut1", "0"}),
                             "2016-12-31T23:59:60.5 7000 0 0 0 7546 0");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.err.find("not a valid TT date and time: 2016-12-31 23:59:60.5"), std::string::npos) << r.err;
}

// The program's Greenwich vector as j2000-to-ask then ask-to-gvsk write it,
// the ITRS vector as j2000-to-itrs writes it, and the distances between.
TEST(IauConversions, ModelDifferenceIsTheTwoWaysAndTheirDistance) {
  const std::string row = "2020-03-20T18:00 42164 0 0 0 3074.7 0";
  const TOutcome d = Convert(OptionsFor({"j2000-model-difference", "--dut1", "-0.3"}), row);
  ASSERT_TRUE(d.ok) << d.err;
  const std::vector<double> got = Values(d.out);
  ASSERT_EQ(got.size(), 14u);

  const TOutcome ask = Convert(OptionsFor({"j2000-to-ask"}), row);
  const TOutcome gvsk = Convert(OptionsFor({"ask-to-gvsk"}), ask.out.substr(0, ask.out.size() - 1));
  const std::vector<double> own = Values(gvsk.out);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(got[i], own[i]) << i;

  const std::vector<double> itrs = Values(Convert(OptionsFor({"j2000-to-itrs", "--dut1", "-0.3"}), row).out);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(got[6 + i], itrs[i]) << i;

  const double dr = 1000.0 * std::hypot(own[0] - itrs[0], own[1] - itrs[1], own[2] - itrs[2]);
  const double dv = std::hypot(own[3] - itrs[3], own[4] - itrs[4], own[5] - itrs[5]);
  EXPECT_NEAR(got[12], dr, 1e-6);
  EXPECT_NEAR(got[13], dv, 1e-9);
  // At GEO the program's frames lie kilometres from the ITRS (README).
  EXPECT_GT(got[12], 1000.0);
  EXPECT_LT(got[12], 5000.0);
}

struct TFaultCase {
  const char* what;
  std::vector<std::string_view> args;
  const char* line;
  const char* message;
};

// A row that fails on its date names the date's column; one that fails on
// its values, the first value's.
TEST(IauConversions, RowsTheFramesCannotTakeFailWithLineColumnAndReason) {
  iau_test::TTempFile finals("finals2000A.data", iau_test::kFinals2017);
  const std::string eop = finals.Path();
  // The instant is shown rounded away from the file's days: a tenth of a
  // second outside is never shown as the first or the last day itself.
  const auto outside = [&eop](const char* mjd) {
    return "in.txt:3:1: conversion failed: " + eop + ": no Earth orientation data for MJD " + mjd +
           " (UTC); the file covers 2017-01-01 to 2017-01-04 (MJD 57754 to 57757)\n";
  };
  const std::string dayAfter = outside("57758.50000"), tenthAfter = outside("57757.00001"),
                    tenthBefore = outside("57753.99999");
  const TFaultCase cases[] = {
      {"before UTC",
       {"gcrs-to-itrs"},
       "1959-12-31T12:00 7000 0 0 0 7546 0",
       "in.txt:3:1: conversion failed: UTC is defined from 1960 on; the date is in 1959\n"},
      {"no leap second",
       {"teme-to-itrs"},
       "2024-03-01T23:59:60 7000 0 0 0 7546 0",
       "in.txt:3:1: conversion failed: second 60: no leap second ends this day of UTC\n"},
      {"outside the file", {"gcrs-to-itrs", "--eop", eop}, "2017-01-05T12:00:00 7000 0 0 0 7546 0", dayAfter.c_str()},
      {"a tenth of a second after the file",
       {"gcrs-to-itrs", "--eop", eop},
       "2017-01-04T00:00:00.1 7000 0 0 0 7546 0",
       tenthAfter.c_str()},
      {"a tenth of a second before the file, in its leap second",
       {"gcrs-to-itrs", "--eop", eop},
       "2016-12-31T23:59:60.9 7000 0 0 0 7546 0",
       tenthBefore.c_str()},
      {"beyond the double range in metres",
       {"j2000-to-gcrs"},
       "2024-03-01 1.8e305 0 0 0 7546 0",
       "in.txt:3:12: conversion failed: a position is beyond the range of a double in metres\n"},
      {"a latitude beyond a pole",
       {"geodetic-to-itrs"},
       "2024-03-01 90.5 0 0",
       "in.txt:3:12: conversion failed: no WGS 84 geodetic point: a latitude beyond a pole, or a position the "
       "geodetic coordinates do not take\n"},
  };
  for (const TFaultCase& c : cases) {
    const TOutcome r = Convert(OptionsFor(c.args), c.line);
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(r.err, c.message) << c.what;
  }
  // Inside the file's days the same row converts.
  EXPECT_TRUE(Convert(OptionsFor({"gcrs-to-itrs", "--eop", eop}), "2017-01-03T12:00 7000 0 0 0 7546 0").ok);
}

// WGS 84 geodetic coordinates: the points whose coordinates are known by
// hand, an ITRS state row whose velocity is passed over, and the way back.
TEST(IauConversions, GeodeticCoordinatesOfKnownPoints) {
  const struct {
    std::vector<std::string_view> args;
    const char* line;
    const char* out;
  } cases[] = {
      {{"itrs-to-geodetic"}, "2024-03-01 6378.137 0 0", "2024-03-01 0 0 0\n"},
      {{"itrs-to-geodetic"}, "2024-03-01 0 6378.137 0 1 2 3", "2024-03-01 0 90 0\n"},
      {{"geodetic-to-itrs"}, "2024-03-01 0 0 0", "2024-03-01 6378.137 0 0\n"},
      {{"geodetic-to-itrs"}, "2024-03-01 0 0 -10", "2024-03-01 6368.137 0 0\n"},
  };
  for (const auto& c : cases) {
    const TOutcome r = Convert(OptionsFor(c.args), c.line);
    EXPECT_TRUE(r.ok) << c.line << r.err;
    EXPECT_EQ(r.out, c.out) << c.line;
  }
}

TEST(IauConversions, EarthOrientationOptionsAreRefusedWhereTheyMeanNothing) {
  EXPECT_EQ(Refusal({"ask-to-j2000", "--dut1", "0.1"}),
            "option --dut1: ask-to-j2000 does not use Earth orientation data");
  EXPECT_EQ(Refusal({"j2000-to-gcrs", "--eop", "finals2000A.all"}),
            "option --eop: j2000-to-gcrs does not use Earth orientation data");
  EXPECT_EQ(
      Refusal({"gcrs-to-itrs", "--eop", "finals2000A.all", "--xp", "0.1"}),
      "option --eop: give the Earth orientation as a file or as values (--dut1, --xp, --yp, --dx, --dy), not both");
  EXPECT_EQ(Refusal({"gcrs-to-itrs", "--eop-format", "c04"}), "option --eop-format: no --eop file given");
  EXPECT_EQ(Refusal({"gcrs-to-itrs", "--eop", "x", "--eop-format", "bulletin"}),
            "option --eop-format: finals2000a, finals or c04, not 'bulletin'");
  EXPECT_EQ(Refusal({"gcrs-to-itrs", "--xp", "0.1as"}), "option --xp: not a number: '0.1as'");
}

// --eop none asks for zero and stops the search for the user's data; a file
// named so is ./none. The search runs only when nothing is given, and what
// it finds is the run's data.
iau::TFoundEop SearchFindsNothing() { return {}; }
iau::TFoundEop SearchFindsAFile() {
  iau::TFoundEop found;
  found.found = iau::EEopFound::DataFolder;
  std::vector<iau::TEopRow> rows;
  for (int mjd = 57754; mjd < 57758; ++mjd) rows.push_back({mjd, 1e-6, 2e-6, 0.25, 0.0, 0.0, true, false});
  found.table.emplace("found", std::move(rows));
  return found;
}
iau::TFoundEop SearchMustNotRun() {
  ADD_FAILURE() << "searched though the options gave the data";
  return {};
}

TEST(IauConversions, EopNoneIsZeroAndTheSearchRunsOnlyWhenNothingIsGiven) {
  const batch::TCommandLine none =
      batch::ParseCommandLine(std::vector<std::string_view>{"gcrs-to-itrs", "--eop", "none"}, 4);
  ASSERT_EQ(none.action, batch::TCommandLine::EAction::Run);
  EXPECT_TRUE(none.options.eop.zero);
  EXPECT_EQ(none.options.eop.file, "");
  EXPECT_EQ(
      batch::ParseCommandLine(std::vector<std::string_view>{"gcrs-to-itrs", "--eop", "./none"}, 4).options.eop.file,
      "./none");
  EXPECT_EQ(
      Refusal({"gcrs-to-itrs", "--eop", "none", "--dut1", "0.1"}),
      "option --eop: give the Earth orientation as a file or as values (--dut1, --xp, --yp, --dx, --dy), not both");
  EXPECT_EQ(Refusal({"gcrs-to-itrs", "--eop", "none", "--eop-format", "c04"}),
            "option --eop-format: no --eop file given");
  EXPECT_EQ(Refusal({"ask-to-gvsk", "--eop", "none"}), "option --eop: ask-to-gvsk does not use Earth orientation data");

  const rows::TRunEarthOrientation zero = rows::LoadRunEarthOrientation(none.options.eop, SearchMustNotRun);
  EXPECT_TRUE(zero.eop.ZeroAssumed());
  EXPECT_FALSE(zero.found.has_value());
  const rows::TRunEarthOrientation typed =
      rows::LoadRunEarthOrientation(OptionsFor({"gcrs-to-itrs", "--dut1", "0.1"}).eop, SearchMustNotRun);
  EXPECT_EQ(typed.eop.At(iau::UtcFromCalendar(2017, 1, 2, 0, 0, 0.0)).dut1, 0.1);

  const rows::TEarthOrientationOptions nothing = OptionsFor({"gcrs-to-itrs"}).eop;
  const rows::TRunEarthOrientation found = rows::LoadRunEarthOrientation(nothing, SearchFindsAFile);
  ASSERT_TRUE(found.found.has_value());
  ASSERT_NE(found.eop.Table(), nullptr);
  EXPECT_EQ(found.eop.Table()->Source(), "found");
  EXPECT_FALSE(found.eop.ZeroAssumed());
  const rows::TRunEarthOrientation missing = rows::LoadRunEarthOrientation(nothing, SearchFindsNothing);
  ASSERT_TRUE(missing.found.has_value());
  EXPECT_EQ(missing.found->found, iau::EEopFound::Nothing);
  EXPECT_TRUE(missing.eop.ZeroAssumed());
}

// A typed value beyond its physical range is refused with the option, the
// value as typed and the bound in the option's unit; at the bound it is taken.
TEST(IauConversions, TypedEarthOrientationBeyondItsPhysicalRangeIsRefused) {
  const char* kTail = ", the IERS series' extreme with a margin";
  const struct {
    std::vector<std::string_view> args;
    const char* refusal;  // "" where the value is taken
  } cases[] = {
      {{"gcrs-to-itrs", "--dut1", "5"}, "option --dut1: '5' is larger in magnitude than 1 s"},
      {{"gcrs-to-itrs", "--dut1", "-1.0001"}, "option --dut1: '-1.0001' is larger in magnitude than 1 s"},
      {{"gcrs-to-itrs", "--xp", "1e300"}, "option --xp: '1e300' is larger in magnitude than 1 arcsec"},
      {{"gcrs-to-itrs", "--yp", "-2"}, "option --yp: '-2' is larger in magnitude than 1 arcsec"},
      {{"gcrs-to-itrs", "--dx", "150"}, "option --dx: '150' is larger in magnitude than 100 mas"},
      {{"gcrs-to-itrs", "--dy", "-1e10"}, "option --dy: '-1e10' is larger in magnitude than 100 mas"},
      {{"gcrs-to-itrs", "--xp", "0.1", "--dut1", "5"}, "option --dut1: '5' is larger in magnitude than 1 s"},
      {{"gcrs-to-itrs", "--dut1", "-1", "--xp", "1", "--yp", "-1", "--dx", "100", "--dy", "-100"}, ""},
      {{"gcrs-to-itrs", "--dut1", "0.9", "--xp", "0.6"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.args[1]) + " " + std::string(c.args[2]));
    const batch::TCommandLine command = batch::ParseCommandLine(c.args, 4);
    if (std::string(c.refusal).empty()) {
      EXPECT_EQ(command.action, batch::TCommandLine::EAction::Run) << command.error;
      continue;
    }
    EXPECT_EQ(command.action, batch::TCommandLine::EAction::Error);
    EXPECT_EQ(command.error, c.refusal + std::string(kTail));
  }
  // The shared loader refuses the same for every front end, naming the value.
  rows::TEarthOrientationOptions o;
  o.xp = 0.1;
  o.dX = -250.0;
  try {
    rows::LoadEarthOrientation(o);
    ADD_FAILURE() << "taken";
  } catch (const rows::TEopValueBeyondBound& e) {
    EXPECT_EQ(e.Which(), rows::EEopValue::DX);
    EXPECT_EQ(e.Value(), -250.0);
  }
  o.dX = 99.0;
  EXPECT_FALSE(rows::LoadEarthOrientation(o).ZeroAssumed());
}

TEST(IauConversions, TypedEarthOrientationInTheUnitsTheBulletinsUse) {
  const iau::TEarthOrientation e =
      OptionsFor(std::vector<std::string_view>{"gcrs-to-itrs", "--dut1", "-0.25", "--xp", "0.15", "--yp", "0.35",
                                               "--dx", "0.2", "--dy", "-0.1"})
          .earthOrientation;
  EXPECT_FALSE(e.ZeroAssumed());
  const iau::TEopValues v = e.At(iau::UtcFromCalendar(2024, 3, 1, 0, 0, 0.0));
  EXPECT_EQ(v.dut1, kTypical.dut1);
  EXPECT_EQ(v.xp, kTypical.xp);
  EXPECT_EQ(v.yp, kTypical.yp);
  EXPECT_EQ(v.dX, kTypical.dX);
  EXPECT_EQ(v.dY, kTypical.dY);
  EXPECT_TRUE(OptionsFor({"gcrs-to-itrs"}).earthOrientation.ZeroAssumed());
}

TEST(IauConversions, TheFormatOfAnEopFileFromItsName) {
  using iau::TEopFormat;
  EXPECT_EQ(rows::EopFormatOfName("/data/finals2000A.all"), TEopFormat::Finals2000A);
  EXPECT_EQ(rows::EopFormatOfName("finals2000A.daily"), TEopFormat::Finals2000A);
  EXPECT_EQ(rows::EopFormatOfName("FINALS.ALL"), TEopFormat::Finals1980);
  EXPECT_EQ(rows::EopFormatOfName("iers/eopc04_14_IAU2000.62-now"), TEopFormat::C04);
  EXPECT_EQ(rows::EopFormatOfName("eopc04.1962-now"), TEopFormat::C04);
  EXPECT_EQ(rows::EopFormatOfName("eop.txt"), std::nullopt);
  EXPECT_EQ(rows::EopFormatOfName("2024-finals.data"), TEopFormat::Finals1980);
  EXPECT_EQ(rows::EopFormatOfName("c04/eop.txt"), std::nullopt);  // the folder does not tell
}

TEST(IauConversions, AnUnreadableEopFileNamesItsLineAndReason) {
  std::string text = iau_test::kFinals2017;
  text.replace(text.find("0.263605"), 8, "0.26x605");
  iau_test::TTempFile finals("finals2000A.all", text);
  rows::TEarthOrientationOptions o;
  o.file = finals.Path();
  try {
    rows::LoadEarthOrientation(o);
    FAIL() << "read";
  } catch (const iau::TEopFileError& e) {
    EXPECT_EQ(e.File(), finals.Path());
    EXPECT_EQ(e.Line(), 2);
    EXPECT_EQ(e.Reason().code, iau::EIauReason::ColumnNotANumber) << e.what();
  }
  o.file = finals.Path() + ".missing";
  o.format = iau::TEopFormat::Finals2000A;
  EXPECT_THROW(rows::LoadEarthOrientation(o), iau::TEopFileError);
  o.file = "eop.txt";
  o.format.reset();
  EXPECT_THROW(rows::LoadEarthOrientation(o), rows::TEopFormatUnknown);
}

// Notices, as bits a block result carries to the writer: zero EOP, a date
// past the leap-second table's reach, a file without dX, dY.
TEST(IauConversions, ResultsSayWhatTheyRestOn) {
  const auto noticesOf = [](const batch::TOptions& options, const std::string& line) {
    batch::TRowProcessor p(options);
    rows::TBlock block;
    block.text = line + "\n";
    rows::TBlockResult result;
    p.Process(block, result);
    EXPECT_EQ(result.failed, 0u) << result.err;
    return result.notices;
  };
  const std::string row2024 = "2024-03-01T12:00 7000 0 0 0 7546 0";
  EXPECT_EQ(noticesOf(OptionsFor({"gcrs-to-itrs"}), row2024), unsigned{rows::kNoticeZeroEop});
  EXPECT_EQ(noticesOf(OptionsFor({"gcrs-to-itrs", "--dut1", "0"}), row2024), 0u);
  EXPECT_EQ(noticesOf(OptionsFor({"teme-to-itrs", "--dut1", "0"}), "2045-03-01T12:00 7000 0 0 0 7546 0"),
            unsigned{rows::kNoticeLeapSecondsUnsure});

  std::string finals1980;
  for (int d = 0; d < 4; ++d) finals1980 += iau_test::FinalsLine(17, 1, 1 + d, 57754 + d, 0.08, 0.26, 0.59);
  iau_test::TTempFile file("finals.data", finals1980);
  EXPECT_EQ(noticesOf(OptionsFor({"itrs-to-gcrs", "--eop", file.Path()}), "2017-01-02T06:00 7000 0 0 0 7546 0"),
            unsigned{rows::kNoticeNoPoleOffsets});
  // The bias-precession of a UTC date rests on no Earth orientation: none
  // of its notices, and no refusal of a date outside the file; of a UT1
  // date, on UT1 - UTC.
  EXPECT_EQ(noticesOf(OptionsFor({"gcrs-to-mod"}), row2024), 0u);
  EXPECT_EQ(noticesOf(OptionsFor({"mod-to-gcrs", "--eop", file.Path()}), row2024), 0u);
  EXPECT_EQ(noticesOf(OptionsFor({"mod-to-gcrs", "--eop", file.Path()}), "2017-01-02T06:00 7000 0 0 0 7546 0"), 0u);
  EXPECT_EQ(noticesOf(OptionsFor({"gcrs-to-mod", "--time-scale", "ut1"}), row2024), unsigned{rows::kNoticeZeroEop});

  // The last two days predictions (flag P): from the first instant past the
  // last observed day, 2017-01-02 at 0h.
  std::string predicted;
  for (int d = 0; d < 4; ++d) {
    std::string line = iau_test::FinalsLine(17, 1, 1 + d, 57754 + d, 0.08, 0.26, 0.59);
    if (d >= 2)
      for (const int column : {17, 58, 96}) line[column - 1] = 'P';
    predicted += line;
  }
  iau_test::TTempFile predictions("finals2000A.daily", predicted);
  const batch::TOptions withPredictions = OptionsFor({"gcrs-to-itrs", "--eop", predictions.Path()});
  const struct {
    const char* row;
    unsigned notices;
  } cases[] = {
      {"2017-01-01T12:00 7000 0 0 0 7546 0", 0u},
      {"2017-01-02T00:00 7000 0 0 0 7546 0", 0u},
      {"2017-01-02T00:00:00.5 7000 0 0 0 7546 0", unsigned{rows::kNoticePredictions}},
      {"2017-01-03T18:00 7000 0 0 0 7546 0", unsigned{rows::kNoticePredictions}},
  };
  for (const auto& c : cases) EXPECT_EQ(noticesOf(withPredictions, c.row), c.notices) << c.row;
  EXPECT_EQ(rows::IauNoticeText(rows::kNoticePredictions, rows::EnglishWording(), withPredictions.earthOrientation),
            "some dates lie past the last observed day of the Earth orientation file: its values from 2017-01-03 on "
            "are predictions");
}

}  // namespace
