#include "app/IauWindow.h"

#include "app/EopSetting.h"
#include "app/FieldAccess.h"
#include "app/FieldGroups.h"
#include "app/MainWindow.h"
#include "controls/FEdit.h"
#include "controls/VectorClipboard.h"
#include "fault/FloatFault.h"
#include "iau/EopDates.h"
#include "iau/EopSearch.h"
#include "iau/IauError.h"
#include "iau/TimeScales.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/OpenDialog.h"
#include "rows/Conversion.h"
#include "rows/EarthOrientationInput.h"
#include "rows/IauConverter.h"
#include "rows/RowFault.h"
#include "tablecore/IauReasonWords.h"
#include "tablecore/TableMessages.h"
#include "text/NumberFormat.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace {

using rows::EConversion;
using rows::EIauFrame;

QString Utf8(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

// The frames' columns: the name, the conversion whose digits its fields take.
struct TFrameColumn {
  const char* name;
  EConversion digitsOf;
};
constexpr TFrameColumn kJ2000Column{"J2000", EConversion::GcrsToJ2000};
constexpr TFrameColumn kGcrsColumn{"GCRS", EConversion::J2000ToGcrs};
constexpr TFrameColumn kItrsColumn{"ITRS", EConversion::J2000ToItrs};
constexpr TFrameColumn kTemeColumn{"TEME", EConversion::GcrsToTeme};

// The rows of a vector, captioned as the main window's.
const char* const kVectorCaptions[] = {"X, [км]", "Y, [км]", "Z, [км]", "Vx, [м/c]", "Vy, [м/c]", "Vz, [м/c]"};

// Wide enough for a geostationary position with its fifteen decimals.
constexpr int kVectorFieldWidth = 190;
constexpr int kValueFieldWidth = 110;

TFEdit* Field(const QString& accessibleName, int decimals, int width, bool readOnly) {
  auto* field = new TFEdit;
  field->setObjectName(accessibleName);
  field->setAccessibleName(accessibleName);
  field->setCharText(decimals);
  field->setMinimumWidth(width);
  field->setReadOnly(readOnly);
  field->ShowText(readOnly ? QString() : QStringLiteral("0"));
  return field;
}

QPushButton* Button(const QString& caption, const QString& accessibleName, const QString& hint) {
  auto* button = new QPushButton(caption);
  button->setObjectName(accessibleName);
  button->setAccessibleName(accessibleName);
  button->setToolTip(hint);
  button->setAutoDefault(false);
  button->setCursor(Qt::PointingHandCursor);
  return button;
}

QLabel* WordWrapped(QLabel* label) {
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

void MakeRed(QLabel* label) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::red);
  label->setPalette(palette);
}

// The date as the main window's fields give it: "2000-12-19 00:00:00".
QString DateText(const matem::TCalendarTime& d) {
  const auto two = [](double x) { return QStringLiteral("%1").arg(x, 2, 'f', 0, QLatin1Char('0')); };
  QString seconds = QString::fromStdString(text::ShortestText(d.second));
  if (d.second < 10.0 && d.second >= 0.0) seconds.prepend(QLatin1Char('0'));
  return QStringLiteral("%1-%2-%3 %4:%5:%6")
      .arg(d.year, 0, 'f', 0)
      .arg(two(d.month), two(d.day), two(d.hour), two(d.minute), seconds);
}

// The MJD of the date as UTC; nothing for a date UTC does not have.
std::optional<double> MjdOf(const matem::TCalendarTime& d) {
  if (rows::FieldNotOfUtc(d)) return std::nullopt;
  try {
    const iau::TUtc utc =
        iau::UtcFromCalendar(static_cast<int>(d.year), static_cast<int>(d.month), static_cast<int>(d.day),
                             static_cast<int>(d.hour), static_cast<int>(d.minute), d.second);
    return iau::ModifiedJulianDate(utc);
  } catch (const iau::TIauError&) {
    return std::nullopt;
  }
}

QString DayText(int mjd) { return QString::fromStdString(iau::IsoDateOfMjd(mjd)); }

// The date panel's field that UTC cannot take, said as the main window names it.
void RefuseDateNotOfUtc(const matem::TCalendarTime& date) {
  const std::optional<std::size_t> field = rows::FieldNotOfUtc(date);
  if (!field) return;
  static const char* const kNames[] = {"Год", "Месяц", "День", "Час", "Минута", "Секунда"};
  const double values[] = {date.year, date.month, date.day, date.hour, date.minute, date.second};
  throw std::runtime_error(
      std::string("Дата и время: «") + kNames[*field] + "» — " + text::ShortestText(values[*field]) +
      ": системы IAU берут дату UTC, в которой год, месяц, день, час и минута — целые числа, а секунды — число");
}

// A step's failure in the window's words.
QString FailureText(const rows::TFrameStepFailure& failed) {
  rows::TRowFault fault;
  fault.reason = rows::ERowReason::ConversionFailed;
  fault.failure = failed.failure;
  const rows::TConversionInfo& info = rows::Info(failed.conversion);
  return Utf8(info.windowCaption) + QStringLiteral(": ") +
         Utf8(table::ReasonText(fault, failed.conversion, {"дата", "X", "Y", "Z", "Vx", "Vy", "Vz"}));
}

// What the results rest on, one sentence each.
QString NoticesText(unsigned notices) {
  QStringList lines;
  if (notices & rows::kNoticeZeroEop)
    lines << QStringLiteral("Параметры вращения Земли не заданы: ΔUT1, xp, yp, dX, dY приняты нулевыми.");
  if (notices & rows::kNoticePredictions)
    lines << QStringLiteral("Дата позже последнего дня наблюдений файла: взяты прогнозные значения.");
  if (notices & rows::kNoticeNoPoleOffsets)
    lines << QStringLiteral("Файл не даёт поправок полюса dX, dY на эту дату: приняты нулевыми.");
  if (notices & rows::kNoticeLeapSecondsUnsure)
    lines << QStringLiteral("Дата за пределами известной таблицы секунд координации: TAI − UTC может быть неверным.");
  return lines.join(QLatin1Char(' '));
}

QString FolderText(const iau::TFoundEop& found) {
  return found.places.folder.empty() ? QStringLiteral("не задана: нет ни XDG_DATA_HOME, ни HOME")
                                     : QString::fromStdString(found.places.folder);
}

// Where the search found its data: the data folder's files, or astropy's.
QString FoundText(const iau::TFoundEop& found) {
  QStringList files;
  for (const std::string& file : found.files) files << QString::fromStdString(file);
  const QString where =
      found.found == iau::EEopFound::Astropy ? QStringLiteral("файле python3-astropy") : QStringLiteral("папке данных");
  return where + QStringLiteral(": ") + files.join(QStringLiteral(" и "));
}

// An Earth orientation file that cannot be read, in the window's words.
QString EopFileErrorText(const QString& path, const std::exception& error) {
  const QString head = QStringLiteral("Файл параметров вращения Земли не прочитан: ");
  if (dynamic_cast<const rows::TEopFormatUnknown*>(&error))
    return head + QStringLiteral("по имени «%1» не понять формат (ожидается finals2000A… или …c04…)")
                      .arg(QFileInfo(path).fileName());
  if (const auto* iauError = dynamic_cast<const iau::TIauError*>(&error))
    return head + QString::fromStdString(table::RussianIauError(*iauError));
  return head + QString::fromUtf8(error.what());
}

// A typed value: nothing for a blank field, else the field's number.
std::optional<double> Typed(TFEdit* field) {
  if (field->text().trimmed().isEmpty()) return std::nullopt;
  return ReadField(field);
}

}  // namespace

TIauWindow::TIauWindow(TForm1* form, QWidget* parent) : QWidget(parent, Qt::Window), form_(form) {
  setWindowTitle(QStringLiteral("Системы координат IAU"));
  setObjectName(QStringLiteral("IauWindow"));
  BuildControls();
  ConnectControls();
  // The labels filled before the window is first laid out, so that its size holds them.
  ShowDataState();
}

TIauWindow::~TIauWindow() = default;

void TIauWindow::BuildControls() {
  auto* top = new QVBoxLayout(this);

  // What the window takes from the main window.
  auto* source = new QGroupBox(QStringLiteral("Вектор главного окна"));
  auto* sourceRow = new QHBoxLayout(source);
  SourceJ2000 = new QRadioButton(QStringLiteral("J2000"));
  SourceJ2000->setAccessibleName(QStringLiteral("Вектор главного окна: J2000"));
  SourceAsk = new QRadioButton(QStringLiteral("АСК"));
  SourceAsk->setAccessibleName(QStringLiteral("Вектор главного окна: АСК"));
  SourceJ2000->setChecked(true);
  BtnFromMain = Button(QStringLiteral("Из главного окна"), QStringLiteral("Из главного окна"),
                       QStringLiteral("Дата и вектор главного окна в системах GCRS, ITRS и TEME"));
  DateLabel = new QLabel;
  DateLabel->setAccessibleName(QStringLiteral("Дата и время (UTC)"));
  sourceRow->addWidget(SourceJ2000);
  sourceRow->addWidget(SourceAsk);
  sourceRow->addWidget(BtnFromMain);
  sourceRow->addSpacing(16);
  sourceRow->addWidget(DateLabel, 1);
  top->addWidget(source);

  // The four vectors side by side, each with its «Перевод».
  auto* vectors = new QGroupBox(QStringLiteral("Векторы состояния"));
  auto* grid = new QGridLayout(vectors);
  const TFrameColumn columns[] = {kJ2000Column, kGcrsColumn, kItrsColumn, kTemeColumn};
  TVectorFields* fields[] = {&J2000, &Gcrs, &Itrs, &Teme};
  QPushButton** buttons[] = {&BtnJ2000, &BtnGcrs, &BtnItrs, &BtnTeme};
  for (int row = 0; row < 6; ++row) grid->addWidget(new QLabel(QString::fromUtf8(kVectorCaptions[row])), row + 1, 0);
  for (int c = 0; c < 4; ++c) {
    const QString frame = QString::fromLatin1(columns[c].name);
    auto* title = new QLabel(QStringLiteral("<b>%1</b>").arg(frame));
    title->setAlignment(Qt::AlignCenter);
    grid->addWidget(title, 0, c + 1);
    const std::span<const int> digits = rows::Info(columns[c].digitsOf).windowDecimals;
    for (int row = 0; row < 6; ++row) {
      const QString name = frame + QLatin1Char(' ') + QString::fromUtf8(kVectorCaptions[row]);
      (*fields[c])[static_cast<std::size_t>(row)] =
          Field(name, digits[static_cast<std::size_t>(row)], kVectorFieldWidth, false);
      grid->addWidget((*fields[c])[static_cast<std::size_t>(row)], row + 1, c + 1);
    }
    *buttons[c] = Button(QStringLiteral("Перевод"), QStringLiteral("Перевод из %1").arg(frame),
                         QStringLiteral("Перевод из %1 в другие системы; вектор J2000 — в главное окно").arg(frame));
    grid->addWidget(*buttons[c], 7, c + 1);
    // Each vector pastes and copies whole, as the main window's.
    new TVectorClipboard(*fields[c], this);
  }
  top->addWidget(vectors);

  // The ITRS position on the ellipsoid, and the program's model against the ITRS.
  auto* below = new QHBoxLayout;
  auto* place = new QGroupBox(QStringLiteral("Положение в ITRS на эллипсоиде WGS 84"));
  auto* placeGrid = new QGridLayout(place);
  const std::span<const int> placeDigits = rows::Info(EConversion::ItrsToGeodetic).windowDecimals;
  FEdit_Latitude = Field(QStringLiteral("широта, [градус]"), placeDigits[0], kVectorFieldWidth, false);
  FEdit_Longitude = Field(QStringLiteral("долгота, [градус]"), placeDigits[1], kVectorFieldWidth, false);
  FEdit_Height = Field(QStringLiteral("высота, [км]"), placeDigits[2], kVectorFieldWidth, false);
  int row = 0;
  for (TFEdit* f : {FEdit_Latitude, FEdit_Longitude, FEdit_Height}) {
    placeGrid->addWidget(f, row, 0);
    placeGrid->addWidget(new QLabel(f->accessibleName()), row++, 1);
  }
  BtnPlace = Button(QStringLiteral("Перевод"), QStringLiteral("Перевод из широты, долготы и высоты"),
                    QStringLiteral("Широта, долгота и высота — в положение ITRS (скорость ITRS — как набрана), "
                                   "затем в другие системы; вектор J2000 — в главное окно"));
  placeGrid->addWidget(BtnPlace, row, 0);
  below->addWidget(place);

  auto* model = new QGroupBox(QStringLiteral("ГВСК программы против ITRS"));
  auto* modelGrid = new QGridLayout(model);
  const std::span<const int> modelDigits = rows::Info(EConversion::J2000ModelDifference).windowDecimals;
  FEdit_Dr = Field(QStringLiteral("разность положений, [м]"), modelDigits[12], kVectorFieldWidth, true);
  FEdit_Dv = Field(QStringLiteral("разность скоростей, [м/с]"), modelDigits[13], kVectorFieldWidth, true);
  row = 0;
  for (TFEdit* f : {FEdit_Dr, FEdit_Dv}) {
    modelGrid->addWidget(f, row, 0);
    modelGrid->addWidget(new QLabel(f->accessibleName()), row++, 1);
  }
  modelGrid->setRowStretch(row, 1);  // level with the place's first rows
  below->addWidget(model);
  top->addLayout(below);

  // The Earth orientation data.
  auto* eop = new QGroupBox(QStringLiteral("Параметры вращения Земли"));
  auto* eopGrid = new QGridLayout(eop);
  EopFileLabel = WordWrapped(new QLabel);
  EopFileLabel->setAccessibleName(QStringLiteral("Файл параметров вращения Земли"));
  EopSpanLabel = WordWrapped(new QLabel);
  EopSpanLabel->setAccessibleName(QStringLiteral("Данные файла"));
  EopWarningLabel = WordWrapped(new QLabel);
  EopWarningLabel->setAccessibleName(QStringLiteral("Предупреждение"));
  MakeRed(EopWarningLabel);
  BtnEopFile = Button(QStringLiteral("Файл…"), QStringLiteral("Файл параметров вращения Земли…"),
                      QStringLiteral("Выбрать файл IERS (finals2000A или EOP C04); он запоминается"));
  BtnEopNone = Button(QStringLiteral("Без файла"), QStringLiteral("Без файла"),
                      QStringLiteral("Не брать параметры из файла: нулевые или набранные ниже"));
  FEdit_Dut1 = Field(QStringLiteral("ΔUT1, [с]"), 7, kValueFieldWidth, false);
  FEdit_Xp = Field(QStringLiteral("xp, [\"]"), 7, kValueFieldWidth, false);
  FEdit_Yp = Field(QStringLiteral("yp, [\"]"), 7, kValueFieldWidth, false);
  auto* typed = new QHBoxLayout;
  for (TFEdit* f : {FEdit_Dut1, FEdit_Xp, FEdit_Yp}) {
    f->ShowText(QString());
    f->setPlaceholderText(QStringLiteral("из файла"));
    f->setToolTip(QStringLiteral("Пусто — значение из файла; число — вместо значения файла на всякую дату"));
    typed->addWidget(new QLabel(f->accessibleName()));
    typed->addWidget(f);
  }
  typed->addStretch(1);
  eopGrid->addWidget(EopFileLabel, 0, 0);
  eopGrid->addWidget(BtnEopFile, 0, 1);
  eopGrid->addWidget(BtnEopNone, 0, 2);
  eopGrid->addWidget(EopSpanLabel, 1, 0, 1, 3);
  eopGrid->addWidget(EopWarningLabel, 2, 0, 1, 3);
  eopGrid->addLayout(typed, 3, 0, 1, 3);
  eopGrid->setColumnStretch(0, 1);
  top->addWidget(eop);

  NoticeLabel = WordWrapped(new QLabel);
  NoticeLabel->setAccessibleName(QStringLiteral("Примечания к результатам"));
  top->addWidget(NoticeLabel);
}

void TIauWindow::ConnectControls() {
  const auto onClick = [this](QPushButton* button, void (TIauWindow::*handler)(QObject*)) {
    connect(button, &QAbstractButton::clicked, this, Guarded(this, handler, button));
  };
  onClick(BtnFromMain, &TIauWindow::BtnFromMainClick);
  onClick(BtnJ2000, &TIauWindow::BtnJ2000Click);
  onClick(BtnGcrs, &TIauWindow::BtnGcrsClick);
  onClick(BtnItrs, &TIauWindow::BtnItrsClick);
  onClick(BtnTeme, &TIauWindow::BtnTemeClick);
  onClick(BtnPlace, &TIauWindow::BtnPlaceClick);
  for (TFEdit* field : {FEdit_Latitude, FEdit_Longitude, FEdit_Height})
    connect(field, &QLineEdit::returnPressed, this, Guarded(this, &TIauWindow::BtnPlaceClick, field));
  onClick(BtnEopFile, &TIauWindow::BtnEopFileClick);
  onClick(BtnEopNone, &TIauWindow::BtnEopNoneClick);
  // The date line and the warning follow the main window's date as it is typed.
  for (TFEdit* field : FieldsOf(*form_, kDateFields))
    connect(field, &QLineEdit::textChanged, this, [this] { RunHandler([this] { ShowDataState(); }); });
}

void TIauWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  RunHandler([this] { ShowDataState(); });
}

TEopSetting& TIauWindow::Setting() const { return form_->EarthOrientationSetting(); }

iau::TEarthOrientation TIauWindow::EarthOrientation() {
  rows::TEarthOrientationOptions typed;
  typed.dut1 = Typed(FEdit_Dut1);
  typed.xp = Typed(FEdit_Xp);
  typed.yp = Typed(FEdit_Yp);
  const iau::TEarthOrientation* file = nullptr;
  try {
    file = &Setting().Data();
  } catch (const std::exception& error) {
    throw std::runtime_error(EopFileErrorText(Setting().ChosenFile(), error).toStdString());
  }
  try {
    return rows::WithTypedValues(*file, typed);
  } catch (const rows::TEopValueBeyondBound& beyond) {
    TFEdit* field = beyond.Which() == rows::EEopValue::Dut1 ? FEdit_Dut1
                    : beyond.Which() == rows::EEopValue::Xp ? FEdit_Xp
                                                            : FEdit_Yp;
    throw std::runtime_error(QStringLiteral("%1: %2 больше допустимого по модулю %3")
                                 .arg(field->accessibleName())
                                 .arg(QString::fromStdString(text::ShortestText(beyond.Value())))
                                 .arg(QString::fromStdString(text::ShortestText(rows::BoundOf(beyond.Which()))))
                                 .toStdString());
  }
}

void TIauWindow::ShowDataState() {
  // Shown as the date is typed: a field beyond the double range is said
  // here, and refused by the next conversion.
  std::optional<matem::TCalendarTime> date;
  try {
    date = form_->ReadDate();
    DateLabel->setText(QStringLiteral("Дата и время (UTC): %1").arg(DateText(*date)));
  } catch (const fault::EFloatFault&) {
    DateLabel->setText(QStringLiteral("Дата и время (UTC): не читается"));
  }

  const QString path = Setting().ChosenFile();
  EopWarningLabel->clear();
  EopSpanLabel->clear();
  const iau::TEopTable* table = nullptr;
  try {
    table = Setting().Data().Table();
  } catch (const std::exception& error) {
    EopFileLabel->setText(path.isEmpty() ? QStringLiteral("Файл не выбран.") : QStringLiteral("Файл: %1").arg(path));
    EopWarningLabel->setText(EopFileErrorText(path, error));
    return;
  }
  if (!path.isEmpty())
    EopFileLabel->setText(QStringLiteral("Файл: %1").arg(path));
  else if (table)
    EopFileLabel->setText(
        QStringLiteral("Файл не выбран; взяты данные, найденные в %1").arg(FoundText(*Setting().Found())));
  else
    EopFileLabel->setText(QStringLiteral("Файл не выбран, и в папке данных (%1) ничего нет: параметры вращения Земли "
                                         "(ΔUT1, xp, yp, dX, dY) приняты нулевыми, кроме набранных ниже. "
                                         "«orbconv-batch eop-update» загружает файлы IERS.")
                              .arg(FolderText(*Setting().Found())));
  if (!table) return;
  QString span = QStringLiteral("Данные с %1 по %2").arg(DayText(table->FirstMjd()), DayText(table->LastMjd()));
  if (const std::optional<int> predicted = table->FirstPredictedMjd())
    span += QStringLiteral("; наблюдения по %1, прогноз с %2").arg(DayText(*predicted - 1), DayText(*predicted));
  else
    span += QStringLiteral("; прогноза в файле нет");
  if (iau::EopIsOld(*table, iau::TodayMjd()))
    span += QStringLiteral(". Данные устарели: последний день наблюдений %1, %2 дн. назад")
                .arg(DayText(table->LastObservedMjd()))
                .arg(iau::EopAgeDays(*table, iau::TodayMjd()));
  EopSpanLabel->setText(span + QLatin1Char('.'));

  const std::optional<double> mjd = date ? MjdOf(*date) : std::nullopt;
  if (mjd && !(*mjd >= table->FirstMjd() && *mjd <= table->LastMjd()))
    EopWarningLabel->setText(QStringLiteral("Дата главного окна %1 вне данных файла (с %2 по %3): перевод невозможен.")
                                 .arg(DateText(*date), DayText(table->FirstMjd()), DayText(table->LastMjd())));
  else if (const std::optional<int> predicted = table->FirstPredictedMjd(); mjd && predicted && *mjd > *predicted - 1)
    EopWarningLabel->setText(
        QStringLiteral("Дата главного окна %1 — в прогнозе файла: значения не наблюдённые.").arg(DateText(*date)));
}

void TIauWindow::BtnFromMainClick(QObject*) {
  const bool fromAsk = SourceAsk->isChecked();
  const conversions::TScreenState state = ReadScreenState(FieldsOf(*form_, fromAsk ? kAbsoluteVector : kJ2000Vector));
  rows::TStateValues j2000 = conversions::ValuesOf(state);
  if (fromAsk) {
    // The program's own frames: ask-to-j2000 of the day.
    const auto converted =
        rows::StateConverted(EConversion::AskToJ2000, form_->ReadDate(), j2000, iau::TEarthOrientation::Zero());
    if (const auto* failed = std::get_if<rows::TFrameStepFailure>(&converted)) {
      ShowMessage(ProgramTitle(), FailureText(*failed));
      return;
    }
    j2000 = std::get<rows::TStateValues>(converted);
  }
  Convert(EIauFrame::J2000, j2000, false);
}

void TIauWindow::ConvertColumn(EIauFrame from, const TVectorFields& fields) {
  Convert(from, conversions::ValuesOf(ReadScreenState(fields)), true);
}

void TIauWindow::BtnJ2000Click(QObject*) { ConvertColumn(EIauFrame::J2000, J2000); }
void TIauWindow::BtnGcrsClick(QObject*) { ConvertColumn(EIauFrame::Gcrs, Gcrs); }
void TIauWindow::BtnItrsClick(QObject*) { ConvertColumn(EIauFrame::Itrs, Itrs); }
void TIauWindow::BtnTemeClick(QObject*) { ConvertColumn(EIauFrame::Teme, Teme); }

void TIauWindow::BtnPlaceClick(QObject*) {
  const std::array<double, 3> place{ReadField(FEdit_Latitude), ReadField(FEdit_Longitude), ReadField(FEdit_Height)};
  // A place is a position: the ITRS velocity stays as it stands (zero for
  // a point fixed to the Earth).
  const std::array<double, 3> velocity{ReadField(Itrs[3]), ReadField(Itrs[4]), ReadField(Itrs[5])};
  ConvertBy([&](const matem::TCalendarTime& date,
                const iau::TEarthOrientation& eop) { return rows::FrameSetOfPlace(date, place, velocity, eop); },
            true);
}

void TIauWindow::Convert(EIauFrame from, const rows::TStateValues& state, bool sendBack) {
  ConvertBy([&](const matem::TCalendarTime& date,
                const iau::TEarthOrientation& eop) { return rows::FrameSetOf(from, date, state, eop); },
            sendBack);
}

void TIauWindow::ConvertBy(
    const std::function<TFrameSetResult(const matem::TCalendarTime&, const iau::TEarthOrientation&)>& convert,
    bool sendBack) {
  ShowDataState();
  const iau::TEarthOrientation eop = EarthOrientation();
  const matem::TCalendarTime date = form_->ReadDate();
  RefuseDateNotOfUtc(date);
  const TFrameSetResult converted = convert(date, eop);
  if (const auto* failed = std::get_if<rows::TFrameStepFailure>(&converted)) {
    ShowMessage(ProgramTitle(), FailureText(*failed));
    return;
  }
  const rows::TIauFrameSet& set = std::get<rows::TIauFrameSet>(converted);
  ShowFrameSet(set);
  if (sendBack) SendBack(set, eop);
}

void TIauWindow::ShowFrameSet(const rows::TIauFrameSet& set) {
  const std::pair<const TVectorFields*, const rows::TStateValues*> vectors[] = {{&J2000, &set.j2000},
                                                                                {&Gcrs, &set.gcrs},
                                                                                {&Itrs, &set.itrs},
                                                                                {&Teme, &set.teme}};
  for (const auto& [fields, values] : vectors)
    for (std::size_t k = 0; k < fields->size(); ++k) WriteField((*fields)[k], (*values)[k]);
  WriteField(FEdit_Latitude, set.geodetic[0]);
  WriteField(FEdit_Longitude, set.geodetic[1]);
  WriteField(FEdit_Height, set.geodetic[2]);
  WriteField(FEdit_Dr, set.positionDifference);
  WriteField(FEdit_Dv, set.velocityDifference);
  NoticeLabel->setText(NoticesText(set.notices));
}

void TIauWindow::SendBack(const rows::TIauFrameSet& set, const iau::TEarthOrientation& eop) {
  WriteScreenState(FieldsOf(*form_, kJ2000Vector), conversions::StateFromValues(set.j2000));
  form_->PageControl1->setCurrentWidget(form_->TabSheet4);  // where the vector went
  if (!SourceAsk->isChecked()) return;
  // The window takes the АСК vector: it follows, by j2000-to-ask of the day.
  const auto ask = rows::StateConverted(EConversion::J2000ToAsk, form_->ReadDate(), set.j2000, eop);
  if (const auto* failed = std::get_if<rows::TFrameStepFailure>(&ask)) {
    ShowMessage(ProgramTitle(), FailureText(*failed));
    return;
  }
  WriteScreenState(FieldsOf(*form_, kAbsoluteVector), conversions::StateFromValues(std::get<rows::TStateValues>(ask)));
}

void TIauWindow::BtnEopFileClick(QObject*) {
  const std::optional<QString> path =
      AskFileToOpen(this, Setting().ChosenFile(),
                    QStringLiteral("Параметры вращения Земли IERS (finals2000A* *c04* *C04*);;Все файлы (*)"));
  if (!path) return;
  Setting().Choose(*path);
  ShowDataState();
}

void TIauWindow::BtnEopNoneClick(QObject*) {
  Setting().Choose(QString());
  ShowDataState();
}
