// The batch converter against the window: the same typed texts, through the
// window's buttons and through the batch library, give the same digits on
// screen and in the batch output at the window's decimals.
//
// Expected texts are the window's own fields after a press: no number here is
// computed by the test.

#include "batch/Options.h"
#include "batch/RowProcessor.h"
#include "fault/DomainError.h"
#include "tests/app/FormFixture.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QPushButton>

#include <array>
#include <string>
#include <vector>

namespace {

using TFieldOf = TFEdit* TForm1::*;
using TButtonOf = QPushButton* TForm1::*;

const std::vector<TFieldOf> kAbsolute{&TForm1::FEdit_X,  &TForm1::FEdit_Y,  &TForm1::FEdit_Z,
                                      &TForm1::FEdit_Vx, &TForm1::FEdit_Vy, &TForm1::FEdit_Vz};
const std::vector<TFieldOf> kGreenwich{&TForm1::FEdit_X1,  &TForm1::FEdit_Y1,  &TForm1::FEdit_Z1,
                                       &TForm1::FEdit_Vx1, &TForm1::FEdit_Vy1, &TForm1::FEdit_Vz1};
const std::vector<TFieldOf> kJ2000{&TForm1::FEdit_X2,  &TForm1::FEdit_Y2,  &TForm1::FEdit_Z2,
                                   &TForm1::FEdit_Vx2, &TForm1::FEdit_Vy2, &TForm1::FEdit_Vz2};
const std::vector<TFieldOf> kFrozen{&TForm1::FEdit_X3,  &TForm1::FEdit_Y3,  &TForm1::FEdit_Z3,
                                    &TForm1::FEdit_Vx3, &TForm1::FEdit_Vy3, &TForm1::FEdit_Vz3};

// A date as the date panel takes it and as an ISO 8601 text.
struct TDate {
  const char* year;
  const char* month;
  const char* day;
  const char* hour;
  const char* minute;
  const char* second;
  const char* iso;
};

const TDate kDates[] = {
    {"2024", "3", "1", "12", "0", "0.25", "2024-03-01T12:00:00.25"},
    {"2000", "1", "1", "0", "0", "0", "2000-01-01"},
    {"1987", "12", "31", "23", "59", "59.999", "1987-12-31T23:59:59.999Z"},
    {"2051", "7", "14", "6", "30", "15", "2051-07-14T06:30:15"},
};

using TState = std::array<const char*, 6>;

// Low, geostationary, polar, retrograde, west of Greenwich, on the Z axis.
const TState kStates[] = {
    {"6678.137", "0", "0", "0", "7725.76", "0"},
    {"42164.2", "100.5", "-12.75", "-7.3", "3074.66", "0.25"},
    {"-4132.8705", "5620.3312", "-1312.005", "-3.1234e3", "-2876.25", "5511.125"},
    {"1200.5", "-300.25", "7000", "10.5", "-7400", "125"},
    {"-2000", "-6000", "1500", "5000", "-1000", "4500"},
    {"0.001", "0", "-8000", "7000", "12", "-0.5"},
};

class BatchMatchesWindow : public FormFixture {
protected:
  // The batch library's result row for `line`, split into its values.
  static std::vector<std::string> Batch(std::vector<std::string_view> args, const std::string& line) {
    // The batch converter counts domain errors instead of showing them; the
    // window's reporter comes back after, for the tests that follow.
    const fault::DomainErrorReporter window_reporter = fault::SetDomainErrorReporter(fault::IgnoreDomainError);
    args.emplace_back("--decimals");
    args.emplace_back("window");
    const batch::TCommandLine c = batch::ParseCommandLine(args, 1);
    EXPECT_EQ(c.action, batch::TCommandLine::EAction::Run) << c.error;
    batch::TRowProcessor p(c.options);
    std::string out, err;
    EXPECT_TRUE(p.ProcessLine(line, "-", 1, out, err)) << err << line;
    fault::SetDomainErrorReporter(window_reporter);
    if (!out.empty()) out.pop_back();  // the line feed
    std::vector<std::string> words;
    const rows::TRowTokens row = rows::SplitRow(out);
    for (std::size_t k = 0; k < row.count; ++k) words.emplace_back(row.tokens[k].text);
    return words;
  }

  static std::string TypeFields(const std::vector<TFieldOf>& fields, const TState& texts) {
    std::string line;
    for (std::size_t k = 0; k < fields.size(); ++k) {
      Type(Form1->*fields[k], texts[k]);
      line += ' ';
      line += texts[k];
    }
    return line;
  }

  // The fields' texts from `first` on in the batch row must be the window's.
  void ExpectSame(const std::vector<TFieldOf>& fields, const std::vector<std::string>& words, std::size_t first,
                  const std::string& what) {
    ASSERT_EQ(words.size(), first + fields.size()) << what;
    for (std::size_t k = 0; k < fields.size(); ++k)
      EXPECT_EQ(Text(Form1->*fields[k]).toStdString(), words[first + k])
          << what << ", field " << (Form1->*fields[k])->objectName().toStdString();
    EXPECT_TRUE(messages.empty()) << what << ": " << (messages.empty() ? "" : messages[0].text.toStdString());
  }
};

TEST_F(BatchMatchesWindow, JulianDate) {
  for (const TDate& d : kDates) {
    TypeDate({d.year, d.month, d.day, d.hour, d.minute, d.second});
    Press(Form1->DateRunBtn);
    ExpectSame({&TForm1::FEdit_JD, &TForm1::FEdit_Tstar}, Batch({"julian-date"}, d.iso), 1, d.iso);
  }
}

// Each frame conversion: its button, the fields it reads and writes, the
// batch conversion, the time since freezing.
struct TFrameButton {
  const char* conversion;
  TButtonOf button;
  const std::vector<TFieldOf>* from;
  std::vector<TFieldOf> to;
  bool frozen;
};

TEST_F(BatchMatchesWindow, FrameConversions) {
  std::vector<TFieldOf> greenwichOut = kGreenwich;
  greenwichOut.insert(greenwichOut.end(), {&TForm1::FEdit_fi, &TForm1::FEdit_lamda, &TForm1::FEdit_H});
  const TFrameButton buttons[] = {
      {"ask-to-j2000", &TForm1::Transfer4Btn, &kAbsolute, kJ2000, false},
      {"j2000-to-ask", &TForm1::Transfer3Btn, &kJ2000, kAbsolute, false},
      {"ask-to-gvsk", &TForm1::Transfer6Btn, &kAbsolute, greenwichOut, false},
      {"gvsk-to-ask", &TForm1::Transfer5Btn, &kGreenwich, kAbsolute, false},
      {"ask-to-gisk", &TForm1::Transfer8Btn, &kAbsolute, kFrozen, true},
      {"gisk-to-ask", &TForm1::Transfer7Btn, &kFrozen, kAbsolute, true},
  };
  const char* sinceFreezing[] = {"0", "3600.5", "-86164.09"};
  const char* earthRadius = "6378.137";
  Type(Form1->FEdit_Rz, earthRadius);
  std::size_t n = 0;
  for (const TFrameButton& b : buttons) {
    for (const TDate& d : kDates) {
      for (const TState& s : kStates) {
        const char* T = sinceFreezing[n++ % 3];
        TypeDate({d.year, d.month, d.day, d.hour, d.minute, d.second});
        Type(Form1->FEdit_T, T);
        std::string line = d.iso;
        if (b.frozen) line += std::string(" ") + T;
        line += TypeFields(*b.from, s);
        Press(Form1->*b.button);
        ExpectSame(b.to, Batch({b.conversion, "--earth-radius", earthRadius}, line), b.frozen ? 2 : 1,
                   std::string(b.conversion) + " of" + line);
      }
    }
  }
}

TEST_F(BatchMatchesWindow, StateToElements) {
  const std::vector<TFieldOf> elements{&TForm1::FEdit_A,    &TForm1::FEdit_e, &TForm1::FEdit_i,  &TForm1::FEdit_omega,
                                       &TForm1::FEdit_niu,  &TForm1::FEdit_w, &TForm1::FEdit_Ha, &TForm1::FEdit_Hp,
                                       &TForm1::FEdit_Eniu, &TForm1::FEdit_u};
  for (const char* Rz : {"0", "6371"}) {
    Type(Form1->FEdit_Rz, Rz);
    for (const TState& s : kStates) {
      const std::string line = TypeFields(kAbsolute, s);
      Press(Form1->Transfer1Btn);
      ExpectSame(elements, Batch({"state-to-elements", "--earth-radius", Rz}, line), 0, "state-to-elements of" + line);
    }
  }
}

struct TElementCase {
  const char* size1;
  const char* size2;
  const char* i;
  const char* omega;
  const char* anomaly;
  const char* fromNode;
};

TEST_F(BatchMatchesWindow, ElementsToStateInEveryInputMode) {
  const TElementCase cases[] = {
      {"7000", "0.01", "51.6", "120", "30", "45"},
      {"26600", "0.74", "63.4", "250", "300", "270"},
      {"42164", "0", "0", "0", "100", "300"},
      {"6900.5", "0.0012", "97.8", "359.9", "-45", "720.25"},
  };
  const char* Rz = "6378.137";
  Type(Form1->FEdit_Rz, Rz);
  for (int modes = 0; modes < 8; ++modes) {
    const bool axis = (modes & 1) == 0, trueAnomaly = (modes & 2) == 0, fromPerigee = (modes & 4) == 0;
    Form1->Check1->setChecked(axis);
    Form1->Check3->setChecked(trueAnomaly);
    Form1->Check5->setChecked(fromPerigee);
    for (const TElementCase& c : cases) {
      // In the heights mode the same numbers serve as heights: a + 6378 km
      // apogee and an e km perigee are an orbit too.
      const char* size1 = c.size1;
      const char* size2 = axis ? c.size2 : "350.5";
      Type(axis ? Form1->FEdit_A : Form1->FEdit_Ha, size1);
      Type(axis ? Form1->FEdit_e : Form1->FEdit_Hp, size2);
      Type(Form1->FEdit_i, c.i);
      Type(Form1->FEdit_omega, c.omega);
      Type(trueAnomaly ? Form1->FEdit_niu : Form1->FEdit_Eniu, c.anomaly);
      Type(fromPerigee ? Form1->FEdit_w : Form1->FEdit_u, c.fromNode);
      Press(Form1->Transfer2Btn);
      const std::string line =
          std::string(size1) + " " + size2 + " " + c.i + " " + c.omega + " " + c.anomaly + " " + c.fromNode;
      ExpectSame(kAbsolute,
                 Batch({"elements-to-state", "--earth-radius", Rz, "--size", axis ? "axis" : "heights", "--anomaly",
                        trueAnomaly ? "true" : "eccentric", "--from-node", fromPerigee ? "perigee" : "latitude"},
                       line),
                 0, "elements-to-state, modes " + std::to_string(modes) + ": " + line);
    }
  }
}

}  // namespace
