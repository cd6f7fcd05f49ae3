// The IAU frames window against the batch converter: the same vector, date
// and Earth orientation data through the window's buttons and through the
// batch library give the same digits in the fields and in the batch output
// at the window's decimals. Where the window chains two conversions (TEME
// from J2000 through the GCRS), the batch converter is fed the first one's
// shortest output, which reads back to the same doubles.
//
// Then the Earth orientation file as a setting kept across a restart, the
// warning for a date outside the file, the typed values in place of the
// file's, and the table window on the same data.

#include "app/EopSetting.h"
#include "app/FieldAccess.h"
#include "app/IauWindow.h"
#include "batch/Options.h"
#include "batch/RowProcessor.h"
#include "iau/EopDates.h"
#include "iau/EopFile.h"
#include "iau/EopSearch.h"
#include "platform/OpenDialog.h"
#include "rows/EarthOrientationInput.h"
#include "rows/TextRows.h"
#include "table/TableWindow.h"
#include "tests/app/FormFixture.h"
#include "tests/iau/EopFixtures.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using TState = std::array<const char*, 6>;

// Low, geostationary, retrograde and west of Greenwich.
const TState kStates[] = {
    {"6678.137", "0", "0", "0", "7725.76", "0"},
    {"42164.2", "100.5", "-12.75", "-7.3", "3074.66", "0.25"},
    {"-4132.8705", "5620.3312", "-1312.005", "-3.1234e3", "-2876.25", "5511.125"},
};

struct TDate {
  std::array<const char*, 6> fields;
  const char* iso;
};
const TDate kDates[] = {
    {{"2024", "3", "1", "12", "0", "0.25"}, "2024-03-01T12:00:00.25"},
    {{"2024", "3", "5", "23", "59", "30"}, "2024-03-05T23:59:30"},
};

// Daily values in the finals layout from MJD 60365 (2024-02-25) to 60379
// (2024-03-10), each day's pole and UT1 - UTC a little apart from the last,
// so that the interpolation has something to do.
constexpr int kFirstMjd = 60365;
constexpr int kLastMjd = 60379;

std::string FinalsRows(double xp0, double yp0, double dut10, double step) {
  std::string rows;
  for (int mjd = kFirstMjd; mjd <= kLastMjd; ++mjd) {
    const std::string iso = iau::IsoDateOfMjd(mjd);
    const int k = mjd - kFirstMjd;
    rows +=
        iau_test::FinalsLine(std::stoi(iso.substr(0, 4)), std::stoi(iso.substr(5, 2)), std::stoi(iso.substr(8, 2)), mjd,
                             xp0 + step * k, yp0 - step * k, dut10 - step * k, 0.1 * step * k, -0.2 * step * k);
  }
  return rows;
}

class IauWindow : public FormFixture {
protected:
  void SetUp() override {
    FormFixture::SetUp();
    previous_chooser_ = SetOpenFileChooser([this](QWidget*, const QString&, const QString&) { return chosen_; });
  }
  void TearDown() override {
    SetOpenFileChooser(std::move(previous_chooser_));
    FormFixture::TearDown();
  }

  // Opens the window by the main window's button.
  TIauWindow* Open() {
    Press(Form1->BtnIau);
    auto* window = Form1->findChild<TIauWindow*>();
    EXPECT_NE(window, nullptr);
    return window;
  }

  // Chooses `path` through the window's «Файл…».
  void ChooseFile(TIauWindow* window, const std::string& path) {
    chosen_ = QString::fromStdString(path);
    Press(window->BtnEopFile);
  }

  // The batch library's result values for `line` (the date dropped).
  static std::vector<std::string> Batch(std::vector<std::string_view> args, const std::string& line,
                                        bool windowDigits = true) {
    if (windowDigits) {
      args.emplace_back("--decimals");
      args.emplace_back("window");
    }
    batch::TCommandLine c = batch::ParseCommandLine(args, 1);
    EXPECT_EQ(c.action, batch::TCommandLine::EAction::Run) << c.error;
    // As orbconv-batch's main does, once the options are read.
    c.options.earthOrientation = rows::LoadEarthOrientation(c.options.eop);
    batch::TRowProcessor p(c.options);
    std::string out, err;
    EXPECT_TRUE(p.ProcessLine(line, "-", 1, out, err)) << err << line;
    if (!out.empty()) out.pop_back();
    std::vector<std::string> words;
    const rows::TRowTokens row = rows::SplitRow(out);
    for (std::size_t k = 1; k < row.count; ++k) words.emplace_back(row.tokens[k].text);
    return words;
  }

  // The date, then the six values.
  static std::string Row(const char* iso, const std::vector<std::string>& values) {
    std::string line = iso;
    for (const std::string& v : values) line += ' ' + v;
    return line;
  }

  static std::vector<std::string> Texts(const std::vector<TFEdit*>& fields) {
    std::vector<std::string> texts;
    for (TFEdit* f : fields) texts.push_back(f->text().toStdString());
    return texts;
  }
  static std::vector<TFEdit*> Of(const TIauWindow::TVectorFields& f) { return {f.begin(), f.end()}; }
  static std::vector<std::string> First(std::vector<std::string> words, std::size_t n) {
    words.resize(n);
    return words;
  }
  static std::vector<std::string> From(const std::vector<std::string>& words, std::size_t at) {
    return {words.begin() + static_cast<std::ptrdiff_t>(at), words.end()};
  }

  void TypeVector(const TIauWindow::TVectorFields& fields, const TState& state) {
    for (std::size_t k = 0; k < fields.size(); ++k) Type(fields[k], state[k]);
  }

  // Every field of the window against the batch converter, the vector of
  // `column` typed and its button pressed; `eop` the batch's Earth orientation options.
  void ExpectBatchDigits(TIauWindow* w, const std::vector<std::string_view>& eop, const std::string& what) {
    // The batch converter takes Earth orientation options only where they apply.
    const auto with = [&](const char* conversion) {
      std::vector<std::string_view> args{conversion};
      if (rows::UsesEarthOrientation(*rows::ConversionNamed(conversion)))
        args.insert(args.end(), eop.begin(), eop.end());
      return args;
    };
    struct TColumn {
      const char* name;
      TIauWindow::TVectorFields fields;
      QPushButton* button;
      // How the batch converter reaches J2000, GCRS, ITRS, TEME from it:
      // one conversion, or two through the GCRS; none for the column itself.
      std::array<std::vector<const char*>, 4> chains;
    };
    const TColumn columns[] = {
        {"J2000",
         w->J2000,
         w->BtnJ2000,
         {{{}, {"j2000-to-gcrs"}, {"j2000-to-itrs"}, {"j2000-to-gcrs", "gcrs-to-teme"}}}},
        {"GCRS", w->Gcrs, w->BtnGcrs, {{{"gcrs-to-j2000"}, {}, {"gcrs-to-itrs"}, {"gcrs-to-teme"}}}},
        {"ITRS", w->Itrs, w->BtnItrs, {{{"itrs-to-j2000"}, {"itrs-to-gcrs"}, {}, {"itrs-to-teme"}}}},
        {"TEME", w->Teme, w->BtnTeme, {{{"teme-to-gcrs", "gcrs-to-j2000"}, {"teme-to-gcrs"}, {"teme-to-itrs"}, {}}}},
    };
    const std::array<TIauWindow::TVectorFields, 4> frames{w->J2000, w->Gcrs, w->Itrs, w->Teme};
    for (const TDate& date : kDates) {
      TypeDate(date.fields);
      for (const TState& state : kStates) {
        const std::vector<std::string> typed(state.begin(), state.end());
        for (const TColumn& column : columns) {
          const std::string trace = what + ", " + date.iso + ", " + state[0] + ", from " + column.name;
          SCOPED_TRACE(trace);
          TypeVector(column.fields, state);
          Press(column.button);
          ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
          std::array<std::vector<std::string>, 4> shortest;  // each frame's vector as the batch's shortest text
          for (std::size_t f = 0; f < frames.size(); ++f) {
            const std::vector<const char*>& chain = column.chains[f];
            if (chain.empty()) {
              shortest[f] = typed;
              continue;
            }
            std::vector<std::string> in = typed;
            for (std::size_t s = 0; s + 1 < chain.size(); ++s) in = Batch(with(chain[s]), Row(date.iso, in), false);
            EXPECT_EQ(Texts(Of(frames[f])), Batch(with(chain.back()), Row(date.iso, in))) << "frame " << f;
            shortest[f] = Batch(with(chain.back()), Row(date.iso, in), false);
          }
          EXPECT_EQ(Texts({w->FEdit_Latitude, w->FEdit_Longitude, w->FEdit_Height}),
                    Batch(with("itrs-to-geodetic"), Row(date.iso, shortest[2])));
          EXPECT_EQ(Texts({w->FEdit_Dr, w->FEdit_Dv}),
                    From(Batch(with("j2000-model-difference"), Row(date.iso, shortest[0])), 12));
          // The J2000 vector went back into the main window.
          EXPECT_EQ(Texts({Form1->FEdit_X2, Form1->FEdit_Y2, Form1->FEdit_Z2, Form1->FEdit_Vx2, Form1->FEdit_Vy2,
                           Form1->FEdit_Vz2}),
                    Texts(Of(w->J2000)));
        }
      }
    }
  }

  OpenFileChooser previous_chooser_;
  std::optional<QString> chosen_;
};

TEST_F(IauWindow, EveryVectorGivesTheBatchDigitsWithoutData) {
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ExpectBatchDigits(w, {}, "zero Earth orientation");
  EXPECT_TRUE(w->NoticeLabel->text().contains(QStringLiteral("приняты нулевыми")));
  EXPECT_TRUE(w->EopFileLabel->text().contains(QStringLiteral("Файл не выбран")));
}

TEST_F(IauWindow, EveryVectorGivesTheBatchDigitsWithAFile) {
  const iau_test::TTempFile file("finals2000A.data", FinalsRows(0.08, 0.26, 0.59, 0.0007));
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ChooseFile(w, file.Path());
  ExpectBatchDigits(w, {"--eop", file.Path()}, "a finals2000A file");
  EXPECT_FALSE(w->NoticeLabel->text().contains(QStringLiteral("приняты нулевыми")));
  // The file's days, and its age: these days are long past.
  EXPECT_TRUE(
      w->EopSpanLabel->text().startsWith(QStringLiteral("Данные с 2024-02-25 по 2024-03-10; прогноза в файле нет. "
                                                        "Данные устарели: последний день наблюдений 2024-03-10, ")))
      << w->EopSpanLabel->text().toStdString();
}

// Without a chosen file, the data the search finds where every front end
// looks (the data folder), as orbconv-batch takes it when given no options.
std::string gFoundFile;  // the file the search of the next test finds
iau::TFoundEop FoundInDataFolder() {
  iau::TFoundEop found;
  found.found = iau::EEopFound::DataFolder;
  found.places.folder = std::filesystem::path(gFoundFile).parent_path().string();
  found.files = {gFoundFile};
  found.table = iau::ReadEopFile(gFoundFile, iau::TEopFormat::Finals2000A);
  return found;
}

TEST_F(IauWindow, WithoutAChosenFileTakesTheDataFound) {
  const iau_test::TTempFile file("finals2000A.all", FinalsRows(0.08, 0.26, 0.59, 0.0007));
  gFoundFile = file.Path();
  Form1->SetEarthOrientationSetting(std::make_unique<TEopSetting>(SettingsFile(), FoundInDataFolder));
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->EopFileLabel->text().contains(QString::fromStdString(file.Path())))
      << w->EopFileLabel->text().toStdString();
  ExpectBatchDigits(w, {"--eop", file.Path()}, "the data found");
  EXPECT_FALSE(w->NoticeLabel->text().contains(QStringLiteral("приняты нулевыми")));
}

// Without a file the typed values are those of orbconv-batch's --dut1, --xp, --yp.
TEST_F(IauWindow, TypedValuesAloneAreTheBatchOptions) {
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Type(w->FEdit_Dut1, "-0.1234567");
  Type(w->FEdit_Xp, "0.15");
  Type(w->FEdit_Yp, "0.35");
  ExpectBatchDigits(w, {"--dut1", "-0.1234567", "--xp", "0.15", "--yp", "0.35"}, "typed values");
}

// A file of the same values every day, without celestial pole offsets: with
// ΔUT1, xp and yp typed over it, the file gives nothing that the typed values
// alone do not, so the results are the batch converter's for those values;
// a blank field takes the file's value again.
TEST_F(IauWindow, TypedValuesReplaceTheFiles) {
  const iau_test::TTempFile file("finals2000A.data", FinalsRows(0.08, 0.26, 0.59, 0.0));
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ChooseFile(w, file.Path());
  Type(w->FEdit_Dut1, "-0.3");
  Type(w->FEdit_Xp, "0.05");
  Type(w->FEdit_Yp, "0.02");
  ExpectBatchDigits(w, {"--dut1", "-0.3", "--xp", "0.05", "--yp", "0.02"}, "typed over the file");

  TypeDate(kDates[0].fields);
  TypeVector(w->J2000, kStates[0]);
  Press(w->BtnJ2000);
  const std::vector<std::string> typed = Texts(Of(w->Itrs));
  for (TFEdit* f : {w->FEdit_Dut1, w->FEdit_Xp, w->FEdit_Yp}) Type(f, "");
  Press(w->BtnJ2000);
  const std::vector<std::string> state(kStates[0].begin(), kStates[0].end());
  EXPECT_EQ(Texts(Of(w->Itrs)), Batch({"j2000-to-itrs", "--eop", file.Path()}, Row(kDates[0].iso, state)));
  EXPECT_NE(Texts(Of(w->Itrs)), typed);
  EXPECT_TRUE(messages.empty());
}

TEST_F(IauWindow, TypedValueBeyondItsBoundIsRefused) {
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  TypeDate(kDates[0].fields);
  TypeVector(w->Gcrs, kStates[0]);
  Type(w->FEdit_Xp, "5");  // arcsec: a unit taken for another
  Press(w->BtnGcrs);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QStringLiteral("xp"))) << messages[0].text.toStdString();
  EXPECT_EQ(w->Itrs[0]->text(), QStringLiteral("0"));  // nothing written
}

// The date of the main window past the file: a warning at once, as the date
// is typed, and a refusal that names the file's days, with no field written.
TEST_F(IauWindow, WarnsOfADateOutsideTheFile) {
  const iau_test::TTempFile file("finals2000A.data", FinalsRows(0.08, 0.26, 0.59, 0.0007));
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ChooseFile(w, file.Path());
  TypeDate(kDates[0].fields);
  EXPECT_TRUE(w->EopWarningLabel->text().isEmpty());
  TypeDate({"2024", "3", "11", "0", "0", "1"});
  EXPECT_TRUE(w->EopWarningLabel->text().contains(QStringLiteral("вне данных файла")))
      << w->EopWarningLabel->text().toStdString();
  TypeVector(w->J2000, kStates[1]);
  Press(w->BtnJ2000);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.contains(QStringLiteral("2024-02-25 — 2024-03-10"))) << messages[0].text.toStdString();
  EXPECT_EQ(w->Gcrs[0]->text(), QStringLiteral("0"));
  EXPECT_EQ(Form1->FEdit_X2->text(), QStringLiteral("0"));
  TypeDate({"2024", "2", "24", "23", "0", "0"});
  EXPECT_FALSE(w->EopWarningLabel->text().isEmpty());
  TypeDate({"2024", "3", "10", "0", "0", "0"});
  EXPECT_TRUE(w->EopWarningLabel->text().isEmpty());
}

// A date field typed beyond the double range, letter by letter: the date
// line says so, no message box opens while typing.
TEST_F(IauWindow, ADateBeyondTheDoubleRangeIsSaidInTheDateLine) {
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  Type(Form1->FEdit_Year, "1e999");
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(w->DateLabel->text().endsWith(QStringLiteral("не читается")));
  Type(Form1->FEdit_Year, "2024");
  EXPECT_TRUE(w->DateLabel->text().contains(QStringLiteral("2024-12-19")));
}

// A file whose last days are predictions (flag P of Bulletin A): its last
// observed day and the first predicted one shown, a date among the
// predictions warned of and noted beside the results.
TEST_F(IauWindow, ShowsWhereTheFilesPredictionsBegin) {
  std::string rows = FinalsRows(0.08, 0.26, 0.59, 0.0007);
  constexpr int kPredictedDays = 4;  // 2024-03-07 to 2024-03-10
  std::size_t at = rows.size();
  for (int k = 0; k <= kPredictedDays; ++k) at = rows.rfind('\n', at - 1);
  for (std::size_t k = at; k < rows.size(); ++k)
    if (rows[k] == 'I') rows[k] = 'P';
  const iau_test::TTempFile file("finals2000A.data", rows);
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ChooseFile(w, file.Path());
  EXPECT_TRUE(w->EopSpanLabel->text().startsWith(
      QStringLiteral("Данные с 2024-02-25 по 2024-03-10; наблюдения по 2024-03-06, прогноз с 2024-03-07.")))
      << w->EopSpanLabel->text().toStdString();
  TypeDate({"2024", "3", "6", "0", "0", "0"});  // the last observed day, at its 0h
  EXPECT_TRUE(w->EopWarningLabel->text().isEmpty());
  TypeDate({"2024", "3", "8", "0", "0", "0"});
  EXPECT_TRUE(w->EopWarningLabel->text().contains(QStringLiteral("в прогнозе")))
      << w->EopWarningLabel->text().toStdString();
  TypeVector(w->J2000, kStates[0]);
  Press(w->BtnJ2000);
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(w->NoticeLabel->text().contains(QStringLiteral("прогнозные"))) << w->NoticeLabel->text().toStdString();
}

// UTC has whole years to minutes: a fraction or a number far past any
// calendar in those fields is refused by name, a second past the minute's
// end by ERFA, with nothing written.
TEST_F(IauWindow, ADateUtcCannotTakeIsRefusedByItsField) {
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  TypeVector(w->J2000, kStates[0]);
  const struct {
    std::array<const char*, 6> date;
    const char* field;
  } cases[] = {{{"2024", "3.5", "1", "0", "0", "0"}, "«Месяц» — 3.5"},
               {{"2024", "3", "1e300", "0", "0", "0"}, "«День» — 1e+300"},
               {{"2024", "3", "1", "0", "59.5", "0"}, "«Минута» — 59.5"},
               // A second ERFA refuses, in the windows' words of iau/'s reason.
               {{"2024", "3", "1", "0", "0", "61"}, "недопустимые дата и время UTC"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    messages.clear();
    TypeDate(c.date);
    Press(w->BtnJ2000);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].text.contains(QString::fromUtf8(c.field))) << messages[0].text.toStdString();
    EXPECT_EQ(w->Gcrs[0]->text(), QStringLiteral("0"));
  }
}

// The АСК vector of the main window: through ask-to-j2000, and back by
// j2000-to-ask when a vector of the window is converted.
TEST_F(IauWindow, TakesAndGivesBackTheAbsoluteVector) {
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  TypeDate(kDates[0].fields);
  const std::array fields{Form1->FEdit_X,  Form1->FEdit_Y,  Form1->FEdit_Z,
                          Form1->FEdit_Vx, Form1->FEdit_Vy, Form1->FEdit_Vz};
  for (std::size_t k = 0; k < fields.size(); ++k) Type(fields[k], kStates[1][k]);
  Press(w->SourceAsk);
  Press(w->BtnFromMain);
  ASSERT_TRUE(messages.empty());
  const std::vector<std::string> ask(kStates[1].begin(), kStates[1].end());
  const std::vector<std::string> j2000 = Batch({"ask-to-j2000"}, Row(kDates[0].iso, ask), false);
  EXPECT_EQ(Texts(Of(w->Itrs)), Batch({"j2000-to-itrs"}, Row(kDates[0].iso, j2000)));
  EXPECT_EQ(Form1->FEdit_X2->text(), QStringLiteral("0"));  // nothing sent back by the read

  TypeVector(w->Itrs, kStates[0]);
  Press(w->BtnItrs);
  const std::vector<std::string> itrs(kStates[0].begin(), kStates[0].end());
  const std::vector<std::string> back = Batch({"itrs-to-j2000"}, Row(kDates[0].iso, itrs), false);
  EXPECT_EQ(Texts({fields.begin(), fields.end()}), Batch({"j2000-to-ask"}, Row(kDates[0].iso, back)));
  EXPECT_TRUE(messages.empty());
}

// The file is a setting of the program, kept across a restart, and not in
// the autosave file, whose form stays as it was.
TEST_F(IauWindow, TheFileIsKeptAcrossARestart) {
  const iau_test::TTempFile file("finals2000A.data", FinalsRows(0.08, 0.26, 0.59, 0.0007));
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ChooseFile(w, file.Path());
  Press(Form1->BtnFormClose);
  QFile autosave(AutosavePath());
  ASSERT_TRUE(autosave.open(QIODevice::ReadOnly));
  const QByteArray saved = autosave.readAll();
  EXPECT_FALSE(saved.contains("finals2000A"));
  EXPECT_EQ(saved.count('\n'), 12);

  delete Form1;
  Form1 = new TForm1;
  Form1->SetEarthOrientationSetting(std::make_unique<TEopSetting>(SettingsFile(), NothingFound));
  ASSERT_TRUE(ShowMainWindow());
  w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->EopFileLabel->text(), QStringLiteral("Файл: ") + QString::fromStdString(file.Path()));
  EXPECT_FALSE(w->EopSpanLabel->text().isEmpty());

  Press(w->BtnEopNone);
  EXPECT_TRUE(TEopSetting(SettingsFile(), NothingFound).ChosenFile().isEmpty());
  EXPECT_TRUE(w->EopFileLabel->text().contains(QStringLiteral("приняты нулевыми")));
}

// A file the readers refuse: a clear message, and nothing converted.
TEST_F(IauWindow, AFileThatCannotBeReadIsSaid) {
  const iau_test::TTempFile file("finals2000A.data", "not an IERS file\n");
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ChooseFile(w, file.Path());
  EXPECT_TRUE(w->EopWarningLabel->text().startsWith(QStringLiteral("Файл параметров вращения Земли не прочитан")));
  TypeVector(w->J2000, kStates[0]);
  Press(w->BtnJ2000);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Файл параметров вращения Земли не прочитан")));
  EXPECT_EQ(w->Gcrs[0]->text(), QStringLiteral("0"));
}

// The place typed gives the ITRS position as geodetic-to-itrs gives it,
// the ITRS velocity as it stands, and the other vectors as the ITRS
// column's «Перевод» gives them; Enter in a field of the place does the
// same. A point fixed to the Earth (ITRS velocity zero) moves in the GCRS
// at the Earth's rate times its distance from the axis.
TEST_F(IauWindow, ThePlaceGivesTheItrsPositionAndTheOtherVectors) {
  const iau_test::TTempFile file("finals2000A.data", FinalsRows(0.08, 0.26, 0.59, 0.0007));
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ChooseFile(w, file.Path());
  TypeDate(kDates[1].fields);
  const auto typePlace = [&](const char* latitude, const char* longitude, const char* height) {
    Type(w->FEdit_Latitude, latitude);
    Type(w->FEdit_Longitude, longitude);
    Type(w->FEdit_Height, height);
  };
  const auto itrsPosition = [&](const std::vector<std::string>& place) {
    return Batch({"geodetic-to-itrs"}, Row(kDates[1].iso, place));
  };
  const std::vector<TFEdit*> position{w->Itrs[0], w->Itrs[1], w->Itrs[2]};
  const std::vector<TFEdit*> velocity{w->Itrs[3], w->Itrs[4], w->Itrs[5]};

  TypeVector(w->Itrs, kStates[2]);
  typePlace("55.75", "-37.625", "0.2");
  Press(w->BtnPlace);
  ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
  EXPECT_EQ(Texts(position), itrsPosition({"55.75", "-37.625", "0.2"}));
  EXPECT_EQ(std::vector<double>({ReadField(velocity[0]), ReadField(velocity[1]), ReadField(velocity[2])}),
            std::vector<double>({-3.1234e3, -2876.25, 5511.125}));
  EXPECT_EQ(std::vector<double>(
                {ReadField(w->FEdit_Latitude), ReadField(w->FEdit_Longitude), ReadField(w->FEdit_Height)}),
            std::vector<double>({55.75, -37.625, 0.2}));
  // The J2000 vector went to the main window.
  EXPECT_EQ(ReadField(Form1->FEdit_X2), ReadField(w->J2000[0]));
  // The other vectors are the ITRS column's.
  const auto everything = [&] {
    std::vector<std::string> all;
    for (const auto& frame : {w->J2000, w->Gcrs, w->Itrs, w->Teme})
      for (const std::string& t : Texts(Of(frame))) all.push_back(t);
    for (const std::string& t : Texts({w->FEdit_Dr, w->FEdit_Dv})) all.push_back(t);
    return all;
  };
  const std::vector<std::string> fromPlace = everything();
  Press(w->BtnItrs);
  EXPECT_EQ(everything(), fromPlace);

  // Enter in the height: a fixed point, its ITRS velocity typed as zero.
  for (TFEdit* v : velocity) Type(v, "0");
  typePlace("-33.5", "151.25", "0.05");
  QTest::keyClick(w->FEdit_Height, Qt::Key_Return);
  ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
  EXPECT_EQ(Texts(position), itrsPosition({"-33.5", "151.25", "0.05"}));
  const double x = ReadField(w->Itrs[0]), y = ReadField(w->Itrs[1]);
  const double gcrsSpeed = std::hypot(ReadField(w->Gcrs[3]), ReadField(w->Gcrs[4]), ReadField(w->Gcrs[5]));
  constexpr double kEarthRate = 7.292115e-5;  // rad/s
  EXPECT_NEAR(gcrsSpeed, kEarthRate * std::hypot(x, y) * 1000.0, 1e-5 * gcrsSpeed);

  // A latitude past the pole is refused as geodetic-to-itrs refuses it,
  // the fields left as they were.
  const std::vector<std::string> before = everything();
  typePlace("90.5", "0", "0");
  Press(w->BtnPlace);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("широта, долгота, высота WGS 84 → ITRS: ")))
      << messages[0].text.toStdString();
  EXPECT_EQ(everything(), before);
}

// Every field and button has a name for screen readers, each its own.
TEST_F(IauWindow, EveryControlHasItsAccessibleName) {
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  QStringList names;
  for (QWidget* control : w->findChildren<QWidget*>())
    if (qobject_cast<TFEdit*>(control) || qobject_cast<QAbstractButton*>(control)) {
      EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
      names << control->accessibleName();
    }
  // The vectors and their buttons, the values, the place's button, the other buttons.
  EXPECT_EQ(names.size(), 4 * 7 + 5 + 3 + 1 + 5);
  names.removeDuplicates();
  EXPECT_EQ(names.size(), 4 * 7 + 5 + 3 + 1 + 5);
  EXPECT_FALSE(Form1->BtnIau->accessibleName().isEmpty());
}

// The table window converts the IAU conversions with the same data.
TEST_F(IauWindow, TheTableTakesTheSameData) {
  const iau_test::TTempFile file("finals2000A.data", FinalsRows(0.08, 0.26, 0.59, 0.0007));
  TIauWindow* w = Open();
  ASSERT_NE(w, nullptr);
  ChooseFile(w, file.Path());
  Press(Form1->BtnTable);
  auto* table = Form1->findChild<TTableWindow*>();
  ASSERT_NE(table, nullptr);
  table->ConversionBox->setCurrentIndex(table->ConversionBox->findText(QStringLiteral("J2000 → ITRS")));
  const std::vector<std::string> state(kStates[2].begin(), kStates[2].end());
  table->LoadText(QByteArray::fromStdString(Row(kDates[1].iso, state)));
  Press(table->BtnConvert);
  table->Job()->Wait();
  QCoreApplication::processEvents();
  const QAbstractItemModel* results = table->ResultView->model();
  std::vector<std::string> shown;
  for (int k = 1; k < results->columnCount(); ++k)
    shown.push_back(results->data(results->index(0, k)).toString().toStdString());
  // The table shows the shortest texts, as orbconv-batch writes by default.
  EXPECT_EQ(shown, Batch({"j2000-to-itrs", "--eop", file.Path()}, Row(kDates[1].iso, state), false));
  EXPECT_NE(shown, Batch({"j2000-to-itrs"}, Row(kDates[1].iso, state), false));
  EXPECT_TRUE(table->StatusLabel->text().contains(QString::fromStdString(file.Path())));
}

}  // namespace
