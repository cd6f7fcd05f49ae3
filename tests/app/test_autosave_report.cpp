// The main window's files: the autosave file written by the exit button and
// read when the window is first shown, and the results report written
// through the save dialog.
//
// Every test works in a temporary start-up folder of its own; the save
// dialog is answered by an installed chooser, except where the platform
// dialog itself is under test. Expected file texts are written out by hand
// from the table of the file's lines; Cyrillic bytes from the Windows-1251
// code chart (А..Я 0xC0..0xDF, а..я 0xE0..0xFF).

#include "app/MainWindowFiles.h"
#include "io/AutosaveValues.h"
#include "platform/SaveDialog.h"
#include "tests/app/FormFixture.h"
#include "tests/io/AutosaveFixtures.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReportText.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using test_support::FileBytes;
using test_support::PutFileBytes;


// `text` (as the program writes it: one blank between values, CR LF after
// each line) with the value of file slot `slot` replaced by `token`.
std::string ReplaceValue(std::string text, std::size_t slot, const std::string& token) {
  std::size_t at = 0;
  for (std::size_t k = 0; k < slot; ++k) {
    at = text.find_first_of(" \r", at);
    at += text[at] == ' ' ? 1 : 2;
  }
  text.replace(at, text.find_first_of(" \r", at) - at, token);
  return text;
}

// The 52 fields the file keeps, in file order.
std::vector<TFEdit*> KeptFields() {
  std::vector<TFEdit*> fields;
  for (const auto& slot : io::kAutosaveLayout)
    if (auto* field = Form1->findChild<TFEdit*>(QString::fromLatin1(slot.control))) fields.push_back(field);
  return fields;
}

std::vector<QCheckBox*> Boxes() {
  return {Form1->Check1, Form1->Check2, Form1->Check3, Form1->Check4, Form1->Check5, Form1->Check6};
}

// Each kept field's text, and each box's state, as the window shows them.
struct TWindowState {
  std::vector<QString> texts;
  std::vector<bool> checked;
  bool operator==(const TWindowState&) const = default;
};

TWindowState StateOf() {
  TWindowState state;
  for (TFEdit* field : KeptFields()) state.texts.push_back(field->text());
  for (QCheckBox* box : Boxes()) state.checked.push_back(box->isChecked());
  return state;
}

class AutosaveFiles : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    ASSERT_TRUE(start_.isValid());
    previous_folder_ = SetStartFolder(start_.path());
    previous_chooser_ = SetSaveFileChooser([this](QWidget*, const QString& offered) {
      offered_.push_back(offered);
      return answer_;
    });
  }
  void TearDown() override {
    SetSaveFileChooser(std::move(previous_chooser_));
    SetStartFolder(previous_folder_);
    FormFixture::TearDown();
  }

  // A new main window in place of Form1, as the next start of the program
  // makes it; shown, so its show handler loads the autosave file.
  static void Restart() {
    delete Form1;
    Form1 = new TForm1;
    ASSERT_TRUE(ShowMainWindow());
  }

  QString AutosaveFile() const { return start_.filePath(QString::fromLatin1(kAutosaveFileName)); }
  QStringList StartEntries() const {
    return QDir(start_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  // Gives every kept field a value of many digits through SetInText, as a
  // computation leaves it, each one different.
  static void FillWithRealValues() {
    const std::vector<TFEdit*> fields = KeptFields();
    for (std::size_t k = 0; k < fields.size(); ++k) {
      const double x = (k % 2 ? -1.0 : 1.0) * (6778.137123456789 + 1234.987654321 * static_cast<double>(k)) /
                       static_cast<double>(1 + k % 5);
      fields[k]->SetInText(x);
    }
    Form1->FEdit_Year->SetInText(2024);
    Form1->FEdit_Month->SetInText(2);
    Form1->FEdit_Day->SetInText(29);
    Form1->FEdit_Hour->SetInText(23);
    Form1->FEdit_Minute->SetInText(59);
    Form1->FEdit_Second->SetInText(58);
    Form1->FEdit_JD->SetInText(2460369.5);  // a Julian date of seven integer digits
    Form1->FEdit_Tstar->SetInText(0.241566050650240);
  }

  QTemporaryDir start_;
  std::optional<QString> answer_;  // what the save dialog answers
  std::vector<QString> offered_;   // the names it offered, one per run

private:
  QString previous_folder_;
  SaveFileChooser previous_chooser_;
};

using Autosave = AutosaveFiles;

TEST_F(Autosave, FreshWindowExitWritesTheLiteralFile) {
  ASSERT_TRUE(ShowMainWindow());
  Press(Form1->BtnFormClose);
  EXPECT_EQ(FileBytes(AutosaveFile()), autosave_test::kFreshFile);
  EXPECT_FALSE(Form1->isVisible());  // then the window closed
  EXPECT_TRUE(messages.empty());
}

TEST_F(Autosave, ClosingAnyOtherWayWritesNothing) {
  PutFileBytes(AutosaveFile(), autosave_test::kFreshFile);
  ASSERT_TRUE(ShowMainWindow());
  Type(Form1->FEdit_A, "7000");
  Form1->close();  // the title bar's button, Alt+F4
  EXPECT_EQ(FileBytes(AutosaveFile()), autosave_test::kFreshFile);
}

// What a computation left in the fields comes back exactly as shown,
// including the seven-digit Julian date and the metres of every position.
TEST_F(Autosave, RealWindowComesBackExactlyAfterARestart) {
  ASSERT_TRUE(ShowMainWindow());
  FillWithRealValues();
  const TWindowState saved = StateOf();
  ASSERT_EQ(saved.texts.size(), 52u);
  EXPECT_EQ(Text(Form1->FEdit_JD), "2460369.500");
  Press(Form1->BtnFormClose);
  ASSERT_TRUE(messages.empty());
  Restart();
  EXPECT_EQ(StateOf(), saved);
  EXPECT_EQ(Text(Form1->FEdit_JD), "2460369.500");
  EXPECT_TRUE(messages.empty());
}

// The checked box of each pair and the enabled fields that go with it.
struct TInputModes {
  std::vector<bool> checked;  // Check1 .. Check6
  std::vector<bool> enabled;  // FEdit_A, FEdit_e, FEdit_Ha, FEdit_Hp, FEdit_niu, FEdit_Eniu, FEdit_w, FEdit_u
  bool operator==(const TInputModes&) const = default;
};

TInputModes InputModes() {
  TInputModes modes;
  for (QCheckBox* box : Boxes()) modes.checked.push_back(box->isChecked());
  for (TFEdit* field : {Form1->FEdit_A, Form1->FEdit_e, Form1->FEdit_Ha, Form1->FEdit_Hp, Form1->FEdit_niu,
                        Form1->FEdit_Eniu, Form1->FEdit_w, Form1->FEdit_u})
    modes.enabled.push_back(field->isEnabled());
  return modes;
}

// The saved boxes come back through their handlers, so each pair ends
// with the saved box checked and its own fields enabled.
TEST_F(Autosave, InputModesComeBackWithTheirFieldsEnabled) {
  ASSERT_TRUE(ShowMainWindow());
  Press(Form1->Check2);
  Press(Form1->Check4);
  Press(Form1->Check6);
  const TInputModes second_forms{{false, true, false, true, false, true},
                                 {false, false, true, true, false, true, false, true}};
  ASSERT_EQ(InputModes(), second_forms);
  Press(Form1->BtnFormClose);
  EXPECT_NE(FileBytes(AutosaveFile()).find("\r\n0 1 0 1 0 1\r\n"), std::string::npos);
  Restart();
  EXPECT_EQ(InputModes(), second_forms);
}

// A pair saved with two equal states ends as its later box says: setting
// the later box runs its handler, which sets its partner opposite.
TEST_F(Autosave, PairWithEqualStatesEndsAsItsLaterBoxSays) {
  PutFileBytes(AutosaveFile(),
               ReplaceValue(ReplaceValue(autosave_test::kFreshFile, 12, "1"), 13, "0"));  // line 3: 1 1 0 0 1 0
  ASSERT_TRUE(ShowMainWindow());
  const TInputModes expected{{false, true, true, false, true, false},
                             {false, false, true, true, true, false, true, false}};
  EXPECT_EQ(InputModes(), expected);
  EXPECT_TRUE(messages.empty());
}

// The number a field's text reads as is kept, not the text; the date's
// integers are truncated toward zero, the second keeps its fraction in the
// file and is shown whole after the restart.
TEST_F(Autosave, KeepsTheNumberTheTextReadsAs) {
  ASSERT_TRUE(ShowMainWindow());
  Type(Form1->FEdit_A, "abc");
  Type(Form1->FEdit_e, "0,5");
  Type(Form1->FEdit_Month, "12.7");
  Type(Form1->FEdit_Day, "-3.9");
  Type(Form1->FEdit_Second, "30.75");
  Type(Form1->FEdit_X, "6778.137 км");
  Press(Form1->BtnFormClose);
  const std::string file = FileBytes(AutosaveFile());
  EXPECT_EQ(file.substr(0, file.find("\r\n")), "0 0 0 0 0 0");
  EXPECT_NE(file.find("\r\n6778.137 0 0 0 0 0\r\n"), std::string::npos) << file;
  EXPECT_NE(file.find("\r\n2000 12 -3 0 0 30.75\r\n"), std::string::npos) << file;
  Restart();
  EXPECT_EQ(Text(Form1->FEdit_A), "0.0000000");
  EXPECT_EQ(Text(Form1->FEdit_Month), "12");
  EXPECT_EQ(Text(Form1->FEdit_Day), "-3");
  EXPECT_EQ(Text(Form1->FEdit_Second), "31");
  // The double nearest 6778.137 with 16 decimals (its exact value, from
  // Python's Decimal, is 6778.13699999999971623...).
  EXPECT_EQ(Text(Form1->FEdit_X), "6778.1369999999997162");
}

// The same values in the same order read the same whatever the lines.
TEST_F(Autosave, ValuesOnOtherLinesOrWithLfEndsReadTheSame) {
  ASSERT_TRUE(ShowMainWindow());
  FillWithRealValues();
  const TWindowState saved = StateOf();
  Press(Form1->BtnFormClose);
  const std::string crlf = FileBytes(AutosaveFile());
  std::string lf, one_line, one_per_line;
  for (const char c : crlf) {
    if (c != '\r') lf += c;
    one_line += c == '\r' || c == '\n' ? ' ' : c;
    one_per_line += c == ' ' ? '\n' : c;
  }
  for (const std::string& text : {lf, one_line + "\n", one_per_line}) {
    PutFileBytes(AutosaveFile(), text);
    Restart();
    EXPECT_EQ(StateOf(), saved) << text;
  }
}

TEST_F(Autosave, MissingFileLoadsNothingAndSaysNothing) {
  const TWindowState fresh = StateOf();
  ASSERT_TRUE(ShowMainWindow());
  EXPECT_EQ(StateOf(), fresh);
  EXPECT_TRUE(messages.empty());
}

// A damaged file: each field whose value reads takes it, every other field
// and box keeps what the form gave it, and nothing is said.
struct TDamage {
  const char* name;
  // The file made from a real window's file.
  std::function<std::string(const std::string& good)> damage;
  // The file slots (kAutosaveLayout) expected to load; all others keep
  // their initial state.
  std::function<bool(std::size_t slot)> loads;
};


// The slots by line: 0-5 line 1, 6-10 line 2, 11-16 the boxes, 17-22 line
// 4, ..., 41-46 line 8, 47-48 line 9, 49-57 the matrix.
const TDamage kDamages[] = {
    {"ends after the second value of line 4, with no line end",
     [](const std::string& good) {
       std::size_t at = 0;
       for (int line = 0; line < 3; ++line) at = good.find("\r\n", at) + 2;
       at = good.find(' ', good.find(' ', at) + 1);  // just after the second value
       return good.substr(0, at);
     },
     [](std::size_t slot) { return slot <= 18; }},
    {"garbled values in lines 4 and 8",
     [](const std::string& good) { return ReplaceValue(ReplaceValue(good, 41, "2024.5"), 17, "12abc"); },
     [](std::size_t slot) { return slot != 17 && slot != 41; }},
    {"binary bytes",
     [](const std::string&) {
       std::string bytes;
       for (int k = 0; k < 4096; ++k) bytes += static_cast<char>(0x80 + (k * 37) % 128);
       return bytes + std::string("\0\x01\x7f", 3);
     },
     [](std::size_t) { return false; }},
    // Line 3 is left whole: a box that does not load may still change, as
    // its partner's handler sets it opposite to the partner.
    {"huge numbers at the head of every line of numbers",
     [](const std::string& good) {
       std::string text;
       int line = 1;
       for (std::size_t at = 0; at < good.size(); ++line) {
         const std::size_t end = good.find("\r\n", at) + 2;
         const std::string values = good.substr(at, end - at);
         text += line == 3 ? values : "1e999" + values.substr(values.find_first_of(" \r"));
         at = end;
       }
       return text;
     },
     [](std::size_t slot) {
       const std::size_t line_heads[] = {0, 6, 17, 23, 29, 35, 41, 47, 49, 52, 55};
       return std::find(std::begin(line_heads), std::end(line_heads), slot) == std::end(line_heads);
     }},
    {"a megabyte and more of blanks before the values",
     [](const std::string& good) { return std::string((1 << 20) + 10, ' ') + good; },
     [](std::size_t) { return false; }},
    {"junk after the 58 values", [](const std::string& good) { return good + std::string(3 << 20, '#') + "\r\n"; },
     [](std::size_t) { return true; }},
};

void PrintTo(const TDamage& damage, std::ostream* out) { *out << damage.name; }

class DamagedAutosave : public AutosaveFiles, public ::testing::WithParamInterface<TDamage> {};

TEST_P(DamagedAutosave, LoadsWhatReadsAndKeepsTheRest) {
  const TDamage& damage = GetParam();
  // The window as the form makes it, then the one a real run saved.
  const TWindowState initial = StateOf();
  FillWithRealValues();
  Form1->Check2->setChecked(true);
  Form1->Check1->setChecked(false);
  const TWindowState real = StateOf();
  SaveAutosave(Form1, AutosaveFile());
  ASSERT_TRUE(messages.empty());
  PutFileBytes(AutosaveFile(), damage.damage(FileBytes(AutosaveFile())));

  Restart();
  const TWindowState loaded = StateOf();
  std::size_t field = 0, box = 0;
  for (std::size_t slot = 0; slot < io::kAutosaveLayout.size(); ++slot) {
    const bool is_box = std::holds_alternative<io::TStateMember>(io::kAutosaveLayout[slot].member);
    SCOPED_TRACE(io::kAutosaveLayout[slot].control);
    const TWindowState& expected = damage.loads(slot) ? real : initial;
    if (is_box) {
      EXPECT_EQ(loaded.checked[box], expected.checked[box]);
      ++box;
    } else {
      EXPECT_EQ(loaded.texts[field], expected.texts[field]);
      ++field;
    }
  }
  EXPECT_TRUE(messages.empty());
}

std::string DamageName(const ::testing::TestParamInfo<TDamage>& param) { return "Case" + std::to_string(param.index); }

INSTANTIATE_TEST_SUITE_P(Files, DamagedAutosave, ::testing::ValuesIn(kDamages), DamageName);

struct TUnkeepable {
  TFEdit* TForm1::*field;
  const char* control;
  const char* text;
};

// Values the file cannot keep: date values with no 32-bit integer, and a
// real beyond the double range.
const TUnkeepable kUnkeepable[] = {
    {&TForm1::FEdit_Year, "FEdit_Year", "1e20"},
    {&TForm1::FEdit_Month, "FEdit_Month", "-3e9"},
    {&TForm1::FEdit_Minute, "FEdit_Minute", "2147483648"},
    {&TForm1::FEdit_Day, "FEdit_Day", "1e400"},
    {&TForm1::FEdit_A, "FEdit_A", "1e400"},
    {&TForm1::FEdit_a33, "FEdit_a33", "-1e999"},
};

// Nothing is written, the message names the field, the window stays open.
TEST_F(Autosave, ValueThatCannotBeKeptStopsTheExitAndKeepsTheOldFile) {
  for (const TUnkeepable& c : kUnkeepable) {
    SCOPED_TRACE(c.control);
    const std::string old_file = "old autosave\r\n";
    PutFileBytes(AutosaveFile(), old_file);
    Restart();
    messages.clear();
    Type(Form1->*c.field, QString::fromLatin1(c.text));
    Press(Form1->BtnFormClose);
    EXPECT_EQ(FileBytes(AutosaveFile()), old_file);
    EXPECT_EQ(StartEntries(), QStringList{QString::fromLatin1(kAutosaveFileName)});
    EXPECT_TRUE(Form1->isVisible());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QString::fromLatin1(c.control))) << messages[0].text.toStdString();
  }
}

// The message of a value that cannot be kept: the fault, its field and value,
// then what was not done.
TEST_F(Autosave, UnkeepableValueMessageSaysTheExitWasCancelled) {
  messages.clear();
  Type(Form1->FEdit_A, QStringLiteral("1e400"));
  Press(Form1->BtnFormClose);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            QStringLiteral("Переполнение с плавающей точкой: поле FEdit_A: значение inf вне диапазона "
                           "чисел. Файл автосохранения не записан, выход отменён"));
}

using test_support::FileSizeLimit;

// The old file survives, the user is told where and why, and the exit goes on.
TEST_F(Autosave, FileThatCannotBeWrittenIsReportedAndTheExitGoesOn) {
  PutFileBytes(AutosaveFile(), autosave_test::kFreshFile);
  ASSERT_TRUE(ShowMainWindow());
  FillWithRealValues();
  {
    const FileSizeLimit full_disk(200);
    Press(Form1->BtnFormClose);
  }
  EXPECT_EQ(FileBytes(AutosaveFile()), autosave_test::kFreshFile);
  EXPECT_EQ(StartEntries(), QStringList{QString::fromLatin1(kAutosaveFileName)});
  EXPECT_FALSE(Form1->isVisible());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(AutosaveFile()))) << messages[0].text.toStdString();
  EXPECT_TRUE(messages[0].text.endsWith(QStringLiteral("файл слишком велик"))) << "no reason given";
}

TEST_F(Autosave, FolderThatIsGoneIsReportedAndTheExitGoesOn) {
  SetStartFolder(start_.filePath("removed"));
  ASSERT_TRUE(ShowMainWindow());
  Press(Form1->BtnFormClose);
  EXPECT_FALSE(Form1->isVisible());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(start_.filePath("removed"))));
}

// Keeps the process's current directory as the test found it.
class CurrentDirectory {
public:
  CurrentDirectory() : saved_(QDir::currentPath()) {}
  ~CurrentDirectory() { QDir::setCurrent(saved_); }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;

private:
  QString saved_;
};

// The start-up folder is the current directory at the first use, and stays
// that folder when the current directory moves later.
TEST_F(Autosave, FileStaysInTheFolderCurrentAtStartUp) {
  const CurrentDirectory keep;
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  SetStartFolder(QString());
  ASSERT_TRUE(QDir::setCurrent(start_.path()));
  ASSERT_TRUE(ShowMainWindow());
  ASSERT_TRUE(QDir::setCurrent(elsewhere.path()));
  Press(Form1->BtnFormClose);
  EXPECT_EQ(FileBytes(AutosaveFile()), autosave_test::kFreshFile);
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

// The report.

using namespace test_support::report_text;

using Report = AutosaveFiles;

TEST_F(Report, FreshWindowGivesTheLiteralReport) {
  answer_ = start_.filePath("report.txt");
  Press(Form1->BitBtn5);
  const std::string zeros = "0 0 0 0 0 0\r\n";
  const std::string row = "0.000000000000000 0.000000000000000 0.000000000000000\r\n";
  EXPECT_EQ(FileBytes(*answer_), kHeader + kAbsolute + zeros + kGreenwich + zeros + kFrozen + zeros + "J200   " +
                                     zeros + kMatrixTitle + row + row + row);
  EXPECT_TRUE(messages.empty());
}

// Each vector value is the number its field's text reads as, in its
// shortest exact form; the matrix with fifteen decimals.
TEST_F(Report, RealWindowGivesEveryDigitInItsPlace) {
  const std::pair<TFEdit*, double> values[] = {
      {Form1->FEdit_X, 6778.137},
      {Form1->FEdit_Y, -1234.5678901234},
      {Form1->FEdit_Z, 0.001},
      {Form1->FEdit_Vx, 7612.125},
      {Form1->FEdit_Vy, -0.5},
      {Form1->FEdit_Vz, 1e-7},
      {Form1->FEdit_X1, 11},
      {Form1->FEdit_Y1, 12},
      {Form1->FEdit_Z1, 13},
      {Form1->FEdit_Vx1, 14},
      {Form1->FEdit_Vy1, 15},
      {Form1->FEdit_Vz1, 16},
      {Form1->FEdit_X2, 21},
      {Form1->FEdit_Y2, 22},
      {Form1->FEdit_Z2, 23},
      {Form1->FEdit_Vx2, 24},
      {Form1->FEdit_Vy2, 25},
      {Form1->FEdit_Vz2, 26},
      {Form1->FEdit_X3, 31},
      {Form1->FEdit_Y3, 32},
      {Form1->FEdit_Z3, 33},
      {Form1->FEdit_Vx3, 34},
      {Form1->FEdit_Vy3, 35},
      {Form1->FEdit_Vz3, 36},
      {Form1->FEdit_a11, 1.0},
      {Form1->FEdit_a12, -0.5},
      {Form1->FEdit_a13, 0.000123456789012},
      {Form1->FEdit_a21, 0.999999707879312},
      {Form1->FEdit_a22, 0.25},
      {Form1->FEdit_a23, -0.0024},
      {Form1->FEdit_a31, 0.0001},
      {Form1->FEdit_a32, -1.0},
      {Form1->FEdit_a33, 0.3},
  };
  for (const auto& [field, x] : values) field->SetInText(x);
  answer_ = start_.filePath("report");  // no extension: the name as chosen
  Press(Form1->BitBtn5);
  EXPECT_EQ(FileBytes(*answer_), kHeader + kAbsolute + "6778.137 -1234.5678901234 0.001 7612.125 -0.5 1e-07\r\n" +
                                     kGreenwich + "11 12 13 14 15 16\r\n" + kFrozen + "31 32 33 34 35 36\r\n" +
                                     "J200   21 22 23 24 25 26\r\n" + kMatrixTitle +
                                     "1.000000000000000 -0.500000000000000 0.000123456789012\r\n"
                                     "0.999999707879312 0.250000000000000 -0.002400000000000\r\n"
                                     "0.000100000000000 -1.000000000000000 0.300000000000000\r\n");
  EXPECT_EQ(StartEntries(), QStringList{"report"});
}

TEST_F(Report, CancelledDialogTouchesNoFile) {
  answer_ = std::nullopt;
  Press(Form1->BitBtn5);
  EXPECT_TRUE(StartEntries().isEmpty());
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(offered_.size(), 1u);
}

// The dialog offers the name chosen last; a cancel forgets nothing.
TEST_F(Report, DialogOffersTheLastNameChosen) {
  answer_ = start_.filePath("first.txt");
  Press(Form1->BitBtn5);
  answer_ = std::nullopt;
  Press(Form1->BitBtn5);
  answer_ = start_.filePath("second.txt");
  Press(Form1->BitBtn5);
  EXPECT_EQ(offered_, (std::vector<QString>{QString(), start_.filePath("first.txt"), start_.filePath("first.txt")}));
}

TEST_F(Report, FileThatCannotBeWrittenIsReported) {
  PutFileBytes(start_.filePath("old.txt"), "old report");
  answer_ = start_.filePath("old.txt");
  {
    const FileSizeLimit full_disk(100);
    Press(Form1->BitBtn5);
  }
  EXPECT_EQ(FileBytes(*answer_), "old report");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QDir::toNativeSeparators(*answer_)));
}

TEST_F(Report, FieldBeyondTheDoubleRangeStopsTheReport) {
  Type(Form1->FEdit_Vy2, "1e999");
  answer_ = start_.filePath("r.txt");
  Press(Form1->BitBtn5);
  EXPECT_TRUE(StartEntries().isEmpty());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains("FEdit_Vy2"));
}

TEST_F(Report, FieldBeyondTheDoubleRangeMessageSaysTheReportWasNotWritten) {
  Type(Form1->FEdit_Vy2, "1e999");
  answer_ = start_.filePath("r.txt");
  Press(Form1->BitBtn5);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text,
            QStringLiteral(
                "Переполнение с плавающей точкой: значение поля FEdit_Vy2 вне диапазона чисел. Отчёт не записан"));
}

// The platform dialog itself, driven as a user would: it asks before it
// replaces a file, and it leaves the current directory where it was.
TEST_F(Report, PlatformDialogAsksBeforeReplacingAndKeepsTheCurrentDirectory) {
  SetSaveFileChooser(nullptr);
  const CurrentDirectory keep;
  const QString cwd = QDir::currentPath();
  const QString path = start_.filePath("existing.txt");
  PutFileBytes(path, "old report");

  // Answers whatever modal window is up: names the file in the dialog, and
  // answers the question about replacing it with `replace`.
  QStringList questions;
  auto answer = [&](bool replace) {
    bool named = false;
    bool asked = false;
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (++ticks > 250 && modal) {  // five seconds: never hang the run
        ADD_FAILURE() << "the dialog did not take the name";
        modal->close();
        return;
      }
      if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        asked = true;
        questions << box->text();
        box->button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
      } else if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        if (!named) {
          // Typed into the name field, as the user would.
          auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
          ASSERT_NE(name, nullptr);
          name->setText(path);
          named = true;
        }
        // The dialog lists the folder in the background; press its save
        // button until it takes the name, and give up once it asked.
        if (asked)
          dialog->reject();
        else
          QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
      }
    });
    timer.start(20);
    Press(Form1->BitBtn5);
  };

  answer(false);
  EXPECT_EQ(FileBytes(path), "old report");
  EXPECT_EQ(questions.size(), 1);
  answer(true);
  EXPECT_EQ(questions.size(), 2);
  EXPECT_EQ(FileBytes(path).substr(0, kHeader.size()), kHeader);
  EXPECT_EQ(QDir::currentPath(), cwd);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
