#include "table/TableWindow.h"

#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "platform/OpenDialog.h"
#include "platform/SaveDialog.h"
#include "platform/WindowFont.h"
#include "platform/FileStore.h"
#include "tablecore/OdmEphemeris.h"
#include "tablecore/OdmFrames.h"
#include "tablecore/OdmRows.h"
#include "tablecore/OdmText.h"
#include "tablecore/TableElementSets.h"
#include "tablecore/TableExport.h"
#include "tablecore/TableMessages.h"
#include "tablecore/TableRowConverter.h"
#include "tablecore/TableSettingsText.h"
#include "tle/TleReader.h"
#include "words/OdmWords.h"
#include "words/TleWords.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTableView>
#include <QUrl>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

using rows::EConversion;
using table::TTableSettings;

namespace {

constexpr int kWindowWidth = 1200;
constexpr int kWindowHeight = 720;
// Selections of up to this many rows are copied at once; larger ones off
// the window's thread (a million rows take half a second).
constexpr std::size_t kRowsCopiedAtOnce = 20000;
// The most of a header row the state line shows.
constexpr qsizetype kShownHeaderChars = 60;
// The bytes of it read for them: room for 60 letters and the blanks between.
constexpr std::size_t kShownHeaderBytes = 1024;
// The platform dialog's filter for «Открыть…».
constexpr char kOpenFilter[] =
    "Таблицы (*.txt *.csv *.tsv *.dat);;Элементы TLE (*.tle *.3le *.txt);;Сообщения CCSDS (*.opm *.omm *.oem *.kvn "
    "*.xml);;Все файлы (*)";
// The bytes of a file read to tell an orbit data message from rows.
constexpr std::size_t kMessageHeadBytes = 4096;
// The object names of the two save dialogs, each remembering its own name.
constexpr char kTableSaveDialog[] = "tableSaveDialog";
constexpr char kEphemerisSaveDialog[] = "ephemerisSaveDialog";

// A sentence from a text that starts with a lower-case word.
QString Sentence(const std::string& utf8) {
  QString text = QString::fromStdString(utf8);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

QString Utf8(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Rows [first, last] of a selection, merged and in order.
table::TRowSpans SelectedRows(const QItemSelection& selection) {
  table::TRowSpans spans;
  for (const QItemSelectionRange& r : selection)
    spans.emplace_back(static_cast<std::size_t>(r.top()), static_cast<std::size_t>(r.bottom()));
  std::sort(spans.begin(), spans.end());
  table::TRowSpans merged;
  for (const auto& s : spans) {
    if (!merged.empty() && s.first <= merged.back().second + 1)
      merged.back().second = std::max(merged.back().second, s.second);
    else
      merged.push_back(s);
  }
  return merged;
}

// The columns of a selection that the view shows, in its order.
std::vector<int> SelectedColumns(const QTableView* view, const QItemSelection& selection) {
  std::vector<int> columns;
  for (const QItemSelectionRange& r : selection)
    for (int c = r.left(); c <= r.right(); ++c)
      if (!view->isColumnHidden(c)) columns.push_back(c);
  std::sort(columns.begin(), columns.end());
  columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
  return columns;
}

}  // namespace

TTableWindow::TTableWindow(std::unique_ptr<table::TMainWindowLink> mainWindow, QWidget* parent)
    : QWidget(parent, Qt::Window), mainWindow_(std::move(mainWindow)) {
  setFont(FormFont());
  setWindowTitle(QStringLiteral("Перевод таблицы"));
  resize(kWindowWidth, kWindowHeight);
  job_ = new table::TTableJob(this);
  inputModel_ = new table::TInputTableModel(store_, this);
  resultModel_ = new table::TResultTableModel(store_, this);
  BuildControls();
  ConnectControls();
  ClearResults();
  setAcceptDrops(true);
}

TTableWindow::~TTableWindow() {
  // The job and the views read the rows, which go with this object's
  // members, before the base class deletes its children: both go first.
  delete job_;
  job_ = nullptr;
  delete InputView;
  delete ResultView;
  InputView = ResultView = nullptr;
}

void TTableWindow::ConnectControls() {
  const auto guarded = [this](void (TTableWindow::*method)()) {
    return [this, method] { RunHandler([&] { (this->*method)(); }); };
  };
  connect(BtnPaste, &QPushButton::clicked, this, guarded(&TTableWindow::Paste));
  connect(BtnOpen, &QPushButton::clicked, this, guarded(&TTableWindow::Open));
  connect(BtnConvert, &QPushButton::clicked, this, guarded(&TTableWindow::Convert));
  connect(BtnCancel, &QPushButton::clicked, this, guarded(&TTableWindow::Cancel));
  connect(BtnCopy, &QPushButton::clicked, this, guarded(&TTableWindow::Copy));
  connect(BtnSave, &QPushButton::clicked, this, guarded(&TTableWindow::Save));
  connect(BtnSaveOem, &QPushButton::clicked, this, guarded(&TTableWindow::SaveEphemeris));
  connect(new QShortcut(QKeySequence::Paste, this), &QShortcut::activated, this, guarded(&TTableWindow::Paste));
  connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, guarded(&TTableWindow::Copy));
  connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, guarded(&TTableWindow::Open));
  for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)})
    connect(new QShortcut(keys, this), &QShortcut::activated, this, guarded(&TTableWindow::Convert));

  const auto changed = guarded(&TTableWindow::SettingsChanged);
  for (QComboBox* box : {ConversionBox, SizeBox, AnomalyBox, FromNodeBox, TimeScaleBox})
    connect(box, &QComboBox::currentIndexChanged, this, changed);
  for (QRadioButton* radio : {DateInColumn, DateForAll, FreezeInColumn, FreezeForAll})
    connect(radio, &QRadioButton::toggled, this, changed);
  for (QLineEdit* edit : {DateEdit, FreezeEdit, RadiusEdit}) connect(edit, &QLineEdit::textEdited, this, changed);

  // The two tables scroll together, row beside row.
  connect(InputView->verticalScrollBar(), &QScrollBar::valueChanged, ResultView->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(ResultView->verticalScrollBar(), &QScrollBar::valueChanged, InputView->verticalScrollBar(),
          &QScrollBar::setValue);
  for (QTableView* view : {InputView, ResultView}) view->installEventFilter(this);
  for (QTableView* view : {InputView, ResultView})
    connect(view, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { RunHandler([&] { ShowRowInMainWindow(index.row()); }); });
}

// In the tables, Ctrl+V and Ctrl+C are the window's paste and copy, not the
// view's own copy of one cell.
bool TTableWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
    return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool paste = key->matches(QKeySequence::Paste);
  const bool copy = key->matches(QKeySequence::Copy);
  if (!paste && !copy) return QWidget::eventFilter(watched, event);
  event->accept();
  if (event->type() == QEvent::KeyPress) RunHandler([&] { paste ? Paste() : Copy(); });
  return true;
}

void TTableWindow::TakeMainWindowSettings() {
  if (Busy() || !mainWindow_) return;
  const table::TMainWindowFields f = mainWindow_->Fields();
  RadiusEdit->setText(f.earthRadius);
  FreezeEdit->setText(f.sinceFreeze);
  QStringList date;
  for (const QString& field : f.date) date << field.trimmed();
  DateEdit->setText(date.join(QLatin1Char(' ')));
  SizeBox->setCurrentIndex(f.modes.axis ? 0 : 1);
  AnomalyBox->setCurrentIndex(f.modes.trueAnomaly ? 0 : 1);
  FromNodeBox->setCurrentIndex(f.modes.fromPerigee ? 0 : 1);
  SettingsChanged();
}

TTableSettings TTableWindow::LayoutSettings() const {
  TTableSettings s;
  s.conversion = static_cast<EConversion>(ConversionBox->currentData().toInt());
  s.dateColumn = DateInColumn->isChecked();
  s.sinceFreezeColumn = FreezeInColumn->isChecked();
  s.modes.axis = SizeBox->currentIndex() == 0;
  s.modes.trueAnomaly = AnomalyBox->currentIndex() == 0;
  s.modes.fromPerigee = FromNodeBox->currentIndex() == 0;
  s.timeScale = static_cast<iau::ETimeScale>(TimeScaleBox->currentData().toInt());
  return s;
}

table::TTypedTexts TTableWindow::TypedTexts() const {
  return {RadiusEdit->text().toStdString(), DateEdit->text().toStdString(), FreezeEdit->text().toStdString()};
}

std::optional<TTableSettings> TTableWindow::ReadSettings() const {
  auto read = table::ReadTypedSettings(LayoutSettings(), TypedTexts());
  if (const auto* message = std::get_if<std::string>(&read)) {
    ShowMessage(ProgramTitle(), Utf8(*message));
    return std::nullopt;
  }
  return std::get<TTableSettings>(std::move(read));
}

void TTableWindow::SettingsChanged() {
  if (Busy()) return;
  // Results stay while every setting they were converted with holds: the
  // main window's settings taken again, an option set back where it was.
  if (store_.Done() != 0) {
    const auto read = table::ReadTypedSettings(LayoutSettings(), TypedTexts());
    const auto* now = std::get_if<TTableSettings>(&read);
    if (now && table::SameResults(*now, converted_)) {
      EnableControls();
      ShowStatus();
      return;
    }
  }
  ClearResults();
}

void TTableWindow::ClearResults() {
  const TTableSettings s = LayoutSettings();
  converted_ = s;
  shownDone_ = 0;
  store_.ResetResults(rows::Info(s.conversion).results.size());
  inputModel_->SetSettings(s);
  resultModel_->SetSettings(s);
  SizeTableColumns(table::LayoutOf(s).dateColumns != 0);
  Progress->setRange(0, 1);
  Progress->setValue(0);
  ShowMessageColumn();
  EnableControls();
  ShowStatus();
}

void TTableWindow::ShowMessageColumn() {
  ResultView->setColumnHidden(table::TResultTableModel::kMessageColumn, store_.FailedCount() == 0);
}

void TTableWindow::EnableControls() {
  const bool busy = Busy();
  const TTableSettings s = LayoutSettings();
  const rows::TConversionInfo& info = rows::Info(s.conversion);
  const bool dateOption = info.usesDate && s.conversion != EConversion::JulianDate;
  ConversionBox->setEnabled(!busy);
  DateInColumn->setEnabled(!busy && dateOption);
  DateForAll->setEnabled(!busy && dateOption);
  DateEdit->setEnabled(!busy && dateOption && DateForAll->isChecked());
  FreezeInColumn->setEnabled(!busy && info.usesSinceFreeze);
  FreezeForAll->setEnabled(!busy && info.usesSinceFreeze);
  FreezeEdit->setEnabled(!busy && info.usesSinceFreeze && FreezeForAll->isChecked());
  RadiusEdit->setEnabled(!busy && table::UsesRadius(s.conversion));
  TimeScaleBox->setEnabled(!busy && rows::UsesEarthOrientation(s.conversion));
  for (QComboBox* box : {SizeBox, AnomalyBox, FromNodeBox})
    box->setEnabled(!busy && s.conversion == EConversion::ElementsToState);
  BtnPaste->setEnabled(!busy);
  BtnOpen->setEnabled(!busy);
  BtnConvert->setEnabled(!busy && store_.RowCount() != 0);
  BtnCancel->setEnabled(busy);
  BtnSave->setEnabled(!busy && store_.RowCount() != 0);
  // Enabled with results in any frame: a press then says why a frame of the
  // program's own has no ephemeris.
  BtnSaveOem->setEnabled(!busy && store_.Done() != 0);
  BtnCopy->setEnabled(store_.RowCount() != 0);
}

void TTableWindow::ShowStatus() {
  const std::size_t rows = store_.RowCount();
  const std::size_t done = store_.Done();
  const std::size_t failed = store_.FailedCount();
  QString status;
  if (rows == 0) {
    status = QStringLiteral("Таблица пуста: вставьте строки (Ctrl+V) или откройте файл");
  } else if (converting_) {
    status = QStringLiteral("Перевод: %1 из %2 строк").arg(done).arg(rows);
  } else if (done == 0) {
    status = QStringLiteral("Строк: %1. Не переведены").arg(rows);
  } else {
    status = QStringLiteral("Строк: %1. Переведено: %2, с ошибками: %3").arg(rows).arg(done - failed).arg(failed);
    if (done < rows) status += QStringLiteral(". Перевод отменён: не переведено %1").arg(rows - done);
    // What the IAU conversions' results rest on, where the Earth
    // orientation applies to them; the table's dates are UTC.
    if (rows::EarthOrientationApplies(converted_.conversion, iau::ETimeScale::Utc)) {
      const iau::TEarthOrientation& eop = converted_.earthOrientation;
      if (eop.ZeroAssumed())
        status += QStringLiteral(". Параметры вращения Земли не заданы: ΔUT1, xp, yp, dX, dY приняты нулевыми");
      else if (const iau::TEopTable* table = eop.Table())
        status += QStringLiteral(". Параметры вращения Земли: %1").arg(QString::fromStdString(table->Source()));
    }
  }
  // Dates of another scale than UTC where the conversion reads them as UT.
  const TTableSettings layout = LayoutSettings();
  if (rows != 0 && layout.timeScale != iau::ETimeScale::Utc && !rows::Info(layout.conversion).IauFrames() &&
      rows::Info(layout.conversion).usesDate)
    status += QStringLiteral(". Шкала времени — %1, а переводы систем программы берут даты как всемирное время")
                  .arg(TimeScaleBox->currentText());
  if (!messageNote_.isEmpty()) status = messageNote_ + QStringLiteral(". ") + status;
  // The header row the text began with is named, so that nothing pasted
  // goes unseen.
  if (store_.HeaderLineNumber() != 0)
    status =
        QStringLiteral("Строка %1 — заголовок: %2. ")
            .arg(store_.HeaderLineNumber())
            .arg(Utf8(table::Prefix(store_.HeaderLine(), kShownHeaderBytes)).simplified().left(kShownHeaderChars)) +
        status;
  StatusLabel->setText(status);
}

void TTableWindow::LoadText(const QByteArray& utf8) {
  if (Busy()) return;
  // The bytes are shared with `utf8`'s other holders (the clipboard), not
  // copied.
  auto bytes = std::make_shared<const QByteArray>(utf8);
  const std::string_view text(bytes->constData(), static_cast<std::size_t>(bytes->size()));
  store_.Load(text, std::move(bytes));
  messageNote_.clear();
  objectName_.clear();
  objectId_.clear();
  itrfRealisation_.clear();
  ClearResults();
}

void TTableWindow::Paste() {
  if (Busy()) return;
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  // The bytes as the clipboard holds them: UTF-8 text as it came where the
  // owner offers it (spreadsheets do), without the wide copy a text makes
  // on the way; else the plain text, UTF-8 encoded.
  const QString utf8 = QStringLiteral("text/plain;charset=utf-8");
  QByteArray bytes;
  if (mime && mime->hasFormat(utf8)) {
    bytes = mime->data(utf8);
  } else if (mime && mime->hasText()) {
    bytes = mime->data(QStringLiteral("text/plain"));
    if (bytes.isEmpty()) bytes = mime->text().toUtf8();
  } else {
    StatusLabel->setText(QStringLiteral("В буфере обмена нет текста"));
    return;
  }
  const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (tle::LooksLikeElementSet(text)) {
    OpenElementSets(QString(), text);
    return;
  }
  if (table::LooksLikeMessage(text)) {
    std::istringstream in{std::string(text)};
    OpenMessage(QString(), in);
    return;
  }
  openedPath_.clear();
  LoadText(bytes);
}

void TTableWindow::Open() {
  if (Busy()) return;
  const std::optional<QString> path = AskFileToOpen(this, openedPath_, QString::fromUtf8(kOpenFilter));
  if (path) OpenFile(*path);
}

bool TTableWindow::OpenFile(const QString& path) {
  if (Busy()) return false;
  // A message is read as a stream: an ephemeris of a million lines is not
  // held whole beside its rows.
  if (const std::optional<std::string> head = platform::ReadFileHead(path, kMessageHeadBytes);
      head && table::LooksLikeMessage(*head)) {
    std::ifstream in(platform::SystemPath(path), std::ios::binary);
    if (in) return OpenMessage(path, in);
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    ShowMessage(ProgramTitle(), QStringLiteral("Не удалось открыть файл:\n%1\n%2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
  }
  QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    ShowMessage(ProgramTitle(), QStringLiteral("Не удалось прочитать файл:\n%1\n%2")
                                    .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
  }
  const std::string_view text(bytes.constData(), static_cast<std::size_t>(bytes.size()));
  if (tle::LooksLikeElementSet(text)) return OpenElementSets(path, text);
  openedPath_ = path;
  LoadText(bytes);
  return true;
}

bool TTableWindow::OpenElementSets(const QString& path, std::string_view text) {
  const std::optional<rows::TTleTimes> times = table::ElementSetTimes(ElementSetTimesEdit->text().toStdString());
  if (!times) {
    ShowMessage(ProgramTitle(),
                QStringLiteral("Моменты TLE «%1» не прочитаны: нужны НАЧАЛО:КОНЕЦ:ШАГ в минутах от эпохи (ШАГ больше "
                               "нуля, КОНЕЦ не раньше НАЧАЛА) или пустое поле — эпоха каждого набора.")
                    .arg(ElementSetTimesEdit->text()));
    return false;
  }
  const auto read = table::ElementSetRows(text, std::string(), *times);
  if (const auto* tooMany = std::get_if<table::TTooManyElementSetRows>(&read)) {
    ShowMessage(ProgramTitle(),
                QStringLiteral("Наборов элементов: %1; моментов на набор: %2 — это больше %3 строк, которые держит "
                               "таблица. Возьмите шаг крупнее или промежуток короче.")
                    .arg(tooMany->sets)
                    .arg(tooMany->timesPerSet == 0 ? QStringLiteral("слишком много")
                                                   : QString::number(tooMany->timesPerSet))
                    .arg(table::kMostElementSetRows));
    return false;
  }
  if (const auto* error = std::get_if<tle::TTleError>(&read)) {
    QString why = QString::fromStdString(words::RussianText(*error));
    if (!why.isEmpty()) why[0] = why[0].toUpper();
    ShowMessage(ProgramTitle(), path.isEmpty()
                                    ? QStringLiteral("Элементы TLE из буфера обмена не вставлены:\n%1.").arg(why)
                                    : QStringLiteral("Не удалось прочитать файл элементов TLE:\n%1\n%2.")
                                          .arg(QDir::toNativeSeparators(path), why));
    return false;
  }
  const table::TElementSetRows& rows = std::get<table::TElementSetRows>(read);
  openedPath_ = path;
  LoadText(QByteArray::fromStdString(rows.text));
  // Each row's epoch is its date.
  DateInColumn->setChecked(true);
  if (rows.withoutState > 0 && std::holds_alternative<rows::TAtEpoch>(*times))
    ShowMessage(ProgramTitle(),
                QStringLiteral("Наборов элементов: %1; без вектора на эпоху: %2 — SGP4 не даёт для них вектора "
                               "(первый — в строке %3: %4). В таблице их строки со значениями nan не переведутся.")
                    .arg(rows.sets)
                    .arg(rows.withoutState)
                    .arg(rows.firstWithoutStateLine)
                    .arg(QString::fromStdString(rows.firstWithoutStateReason)));
  else if (rows.withoutState > 0)
    ShowMessage(ProgramTitle(),
                QStringLiteral("Наборов элементов: %1, строк: %2; из них без вектора: %3 — SGP4 не даёт для этих "
                               "моментов вектора (первый набор таких — в строке %4: %5). В таблице эти строки со "
                               "значениями nan не переведутся.")
                    .arg(rows.sets)
                    .arg(rows.rows)
                    .arg(rows.withoutState)
                    .arg(rows.firstWithoutStateLine)
                    .arg(QString::fromStdString(rows.firstWithoutStateReason)));
  return true;
}

bool TTableWindow::OpenMessage(const QString& path, std::istream& in) {
  const std::string file = path.isEmpty() ? std::string() : QDir::toNativeSeparators(path).toStdString();
  const table::TMessageRead read = table::MessageRows(in, file);
  QString why;
  if (const auto* fault = std::get_if<odm::TOdmFault>(&read)) why = Sentence(words::RussianText(*fault));
  if (const auto* refusal = std::get_if<table::TMessageRefusal>(&read)) why = Sentence(table::RussianText(*refusal));
  if (!why.isEmpty()) {
    ShowMessage(ProgramTitle(), path.isEmpty()
                                    ? QStringLiteral("Сообщение CCSDS из буфера обмена не вставлено:\n%1.").arg(why)
                                    : QStringLiteral("Сообщение CCSDS не открыто:\n%1.").arg(why));
    return false;
  }
  const table::TMessageRows& rows = std::get<table::TMessageRows>(read);
  openedPath_ = path;
  LoadText(QByteArray::fromStdString(rows.text));
  // The message's frame and time system choose the conversion and the scale.
  const rows::EConversion conversion =
      table::ConversionForFrame(rows.frame.frame, static_cast<EConversion>(ConversionBox->currentData().toInt()));
  ConversionBox->setCurrentIndex(ConversionBox->findData(static_cast<int>(conversion)));
  TimeScaleBox->setCurrentIndex(TimeScaleBox->findData(static_cast<int>(table::RowTimeScale(rows.frame.scale))));
  DateInColumn->setChecked(true);
  objectName_ = rows.objectName;
  objectId_ = rows.objectId;
  itrfRealisation_ = rows.frame.frame == odm::EFrame::Itrs ? rows.frameName : std::string();
  messageNote_ = QStringLiteral("%1 «%2»: векторов %3")
                     .arg(QString::fromLatin1(odm::MessageName(rows.type)), QString::fromStdString(rows.objectName))
                     .arg(rows.rows);
  if (rows.segments > 1) messageNote_ += QStringLiteral(" в %1 сегментах").arg(rows.segments);
  messageNote_ += QStringLiteral(", %1 (%2), %3")
                      .arg(QString::fromStdString(rows.frameName), Utf8(table::FrameCaption(rows.frame.frame)),
                           Utf8(table::TimeSystemName(rows.frame.scale)));
  if (rows.type == odm::EMessage::Omm) messageNote_ += QStringLiteral(", вектор SGP4 на эпоху");
  if (rows.accelerationsLeftOut) messageNote_ += QStringLiteral(", ускорения не взяты");
  if (rows.covariances > 0) messageNote_ += QStringLiteral(", матриц ковариации не взято: %1").arg(rows.covariances);
  ShowStatus();
  return true;
}

void TTableWindow::dragEnterEvent(QDragEnterEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (!Busy() && urls.size() == 1 && urls.front().isLocalFile()) event->acceptProposedAction();
}

void TTableWindow::dropEvent(QDropEvent* event) {
  const QList<QUrl> urls = event->mimeData()->urls();
  if (Busy() || urls.size() != 1 || !urls.front().isLocalFile()) return;
  event->acceptProposedAction();
  const QString path = urls.front().toLocalFile();
  RunHandler([&] { OpenFile(path); });
}

void TTableWindow::Convert() {
  if (Busy() || store_.RowCount() == 0) return;
  std::optional<TTableSettings> settings = ReadSettings();
  if (!settings) return;
  if (mainWindow_ && rows::UsesEarthOrientation(settings->conversion))
    settings->earthOrientation = mainWindow_->EarthOrientation();
  converted_ = *settings;
  shownDone_ = 0;
  converting_ = true;
  Progress->setRange(0, static_cast<int>(store_.RowCount()));
  Progress->setValue(0);
  job_->StartConversion(
      store_, *settings,
      [this](std::size_t done) {
        inputModel_->RowsFinished(shownDone_, done);
        resultModel_->RowsFinished(shownDone_, done);
        shownDone_ = done;
        ShowMessageColumn();
        Progress->setValue(static_cast<int>(done));
        ShowStatus();
      },
      [this](const table::TJobEnd& end) { JobDone(end, QString()); });
  EnableControls();
  ShowStatus();
}

void TTableWindow::Cancel() {
  if (!Busy()) return;
  job_->Cancel();
}

void TTableWindow::JobDone(const table::TJobEnd& end, const QString& savedPath) {
  // The rows a conversion did not reach say why, when saved or copied.
  if (converting_ && (end.failure || end.cancelled))
    store_.SetPendingReason(end.failure ? table::EPendingReason::Interrupted : table::EPendingReason::Cancelled);
  converting_ = false;
  EnableControls();
  ShowStatus();
  if (savedPath.isEmpty() && end.failure) {
    ShowMessage(ProgramTitle(), QStringLiteral("Перевод таблицы прерван:\n%1").arg(*end.failure));
  } else if (!savedPath.isEmpty()) {
    if (end.failure)
      ShowMessage(ProgramTitle(), QStringLiteral("Не удалось сохранить таблицу:\n%1\n%2")
                                      .arg(QDir::toNativeSeparators(savedPath), *end.failure));
    else if (end.cancelled)
      StatusLabel->setText(
          QStringLiteral("Сохранение отменено: файл %1 не записан").arg(QDir::toNativeSeparators(savedPath)));
    else
      StatusLabel->setText(SavedStatus(savedPath));
  }
  emit JobEnded();
}

QString TTableWindow::SavedStatus(const QString& path) const {
  QString status = QStringLiteral("Таблица сохранена в файл %1").arg(QDir::toNativeSeparators(path));
  // The rows written without results, each with its reason as its message.
  const std::size_t pending = store_.RowCount() - store_.Done();
  if (pending != 0)
    status += QStringLiteral(". Сохранено без перевода строк: %1 (причина — в столбце «%2»)")
                  .arg(pending)
                  .arg(Utf8(table::kMessageHeader));
  return status;
}

table::TExportColumns TTableWindow::CopyColumns(QTableView* view, const QItemSelection& selection) const {
  // Columns in the view's order; the result view's message is written where
  // it stands there, first.
  table::TExportColumns columns;
  for (const int c : SelectedColumns(view, selection)) {
    if (view == InputView)
      columns.input.push_back(static_cast<std::size_t>(c));
    else
      columns.result.push_back(c == table::TResultTableModel::kMessageColumn
                                   ? store_.ResultCount()
                                   : table::TResultTableModel::ResultIndex(c));
  }
  return columns;
}

QItemSelection TTableWindow::CopySelection(QTableView* view) const {
  QItemSelection selection = view->selectionModel()->selection();
  if (selection.isEmpty() && view->model()->rowCount() > 0)
    selection.select(view->model()->index(0, 0),
                     view->model()->index(view->model()->rowCount() - 1, view->model()->columnCount() - 1));
  return selection;
}

QString TTableWindow::CopyText(QTableView* view) const {
  const QItemSelection selection = CopySelection(view);
  table::TTableWriter writer(store_, converted_, CopyColumns(view, selection), table::EExportFormat::Tsv);
  std::string text;
  writer.AppendHeader(text);
  for (const auto& [first, last] : SelectedRows(selection))
    for (std::size_t row = first; row <= last; ++row) writer.AppendRow(text, row);
  return QString::fromStdString(text);
}

void TTableWindow::Copy() {
  if (store_.RowCount() == 0) return;
  QTableView* view = InputView->hasFocus() ? InputView : ResultView;
  const QItemSelection selection = CopySelection(view);
  const table::TRowSpans spans = SelectedRows(selection);
  std::size_t rows = 0;
  for (const auto& [first, last] : spans) rows += last - first + 1;
  if (rows <= kRowsCopiedAtOnce) {
    QGuiApplication::clipboard()->setText(CopyText(view));
    return;
  }
  // A large selection is made off the window's thread, like a save.
  if (Busy()) return;
  Progress->setRange(0, static_cast<int>(rows));
  Progress->setValue(0);
  job_->StartCopy(
      store_, converted_, CopyColumns(view, selection), spans,
      [this](std::size_t done) { Progress->setValue(static_cast<int>(done)); },
      [this, rows](const table::TJobEnd& end) {
        EnableControls();
        if (end.failure) {
          ShowStatus();
          ShowMessage(ProgramTitle(), QStringLiteral("Не удалось скопировать строки:\n%1").arg(*end.failure));
        } else if (end.cancelled) {
          StatusLabel->setText(QStringLiteral("Копирование отменено"));
        } else {
          QGuiApplication::clipboard()->setText(end.text);
          StatusLabel->setText(QStringLiteral("В буфер обмена скопировано строк: %1").arg(rows));
        }
        emit JobEnded();
      });
  EnableControls();
  StatusLabel->setText(QStringLiteral("Копирование %1 строк").arg(rows));
}

void TTableWindow::Save() {
  if (Busy() || store_.RowCount() == 0) return;
  auto* dialog = findChild<TSaveDialog*>(QString::fromLatin1(kTableSaveDialog));
  if (!dialog) {
    dialog = new TSaveDialog(this);
    dialog->setObjectName(QString::fromLatin1(kTableSaveDialog));
  }
  if (dialog->Execute()) SaveTo(dialog->FileName());
}

void TTableWindow::SaveEphemeris() {
  if (Busy() || store_.Done() == 0) return;
  if (!table::WritesEphemeris(converted_.conversion)) {
    const table::TEphemerisRefusal refusal{table::EEphemerisRefusal::NoMessageFrame, 0, {}};
    ShowMessage(ProgramTitle(), QStringLiteral("Результаты не сохранены как OEM:\n%1.")
                                    .arg(Sentence(table::RussianText(refusal, converted_.conversion))));
    return;
  }
  auto* dialog = findChild<TSaveDialog*>(QString::fromLatin1(kEphemerisSaveDialog));
  if (!dialog) {
    dialog = new TSaveDialog(this);
    dialog->setObjectName(QString::fromLatin1(kEphemerisSaveDialog));
  }
  if (dialog->Execute()) SaveEphemerisTo(dialog->FileName());
}

bool TTableWindow::SaveEphemerisTo(const QString& path) {
  if (Busy()) return false;
  table::TEphemerisNames names;
  if (!objectName_.empty()) names.objectName = objectName_;
  if (!objectId_.empty()) names.objectId = objectId_;
  names.itrfRealisation = itrfRealisation_;
  names.creationDate = table::CreationDateNow();
  const bool xml = path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
  Progress->setRange(0, static_cast<int>(store_.RowCount()));
  Progress->setValue(0);
  job_->StartEphemerisSave(
      store_, converted_, std::move(names), xml ? odm::EForm::Xml : odm::EForm::Kvn, path,
      [this](std::size_t done) { Progress->setValue(static_cast<int>(done)); },
      [this, path, xml](const table::TJobEnd& end, const table::TEphemerisSaved& saved) {
        EphemerisSaved(end, saved, path, xml);
      });
  EnableControls();
  StatusLabel->setText(QStringLiteral("Сохранение OEM в файл %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

void TTableWindow::EphemerisSaved(const table::TJobEnd& end, const table::TEphemerisSaved& saved, const QString& path,
                                  bool xml) {
  EnableControls();
  ShowStatus();
  const QString file = QDir::toNativeSeparators(path);
  if (end.failure) {
    ShowMessage(ProgramTitle(), QStringLiteral("Не удалось сохранить OEM:\n%1\n%2").arg(file, *end.failure));
  } else if (end.cancelled) {
    StatusLabel->setText(QStringLiteral("Сохранение OEM отменено: файл %1 не записан").arg(file));
  } else if (const auto* refusal = std::get_if<table::TEphemerisRefusal>(&saved)) {
    ShowMessage(ProgramTitle(), QStringLiteral("Результаты не сохранены как OEM:\n%1.")
                                    .arg(Sentence(table::RussianText(*refusal, converted_.conversion))));
  } else {
    const table::TEphemerisWritten& written = std::get<table::TEphemerisWritten>(saved);
    QString status = QStringLiteral("Сохранено как OEM (%1) в файл %2: векторов %3, %4, %5")
                         .arg(xml ? QStringLiteral("XML") : QStringLiteral("KVN"), file)
                         .arg(written.written)
                         .arg(QString::fromStdString(written.frameName), QString::fromStdString(written.timeSystem));
    if (written.leftOut > 0) status += QStringLiteral(". Строк без результата, не записанных: %1").arg(written.leftOut);
    StatusLabel->setText(status);
  }
  emit JobEnded();
}

void TTableWindow::SaveTo(const QString& path) {
  if (Busy()) return;
  const table::EExportFormat format = path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)
                                          ? table::EExportFormat::Csv
                                          : table::EExportFormat::Tsv;
  Progress->setRange(0, static_cast<int>(store_.RowCount()));
  Progress->setValue(0);
  job_->StartSave(
      store_, converted_, format, path, [this](std::size_t done) { Progress->setValue(static_cast<int>(done)); },
      [this, path](const table::TJobEnd& end) { JobDone(end, path); });
  EnableControls();
  StatusLabel->setText(QStringLiteral("Сохранение в файл %1").arg(QDir::toNativeSeparators(path)));
}

void TTableWindow::ShowRowInMainWindow(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= store_.RowCount() || !mainWindow_) return;
  const auto r = static_cast<std::size_t>(row);
  if (store_.State(r) != table::ERowState::Converted) {
    StatusLabel->setText(QStringLiteral("Строка %1 не переведена: в главное окно переносятся переведённые строки")
                             .arg(store_.LineNumber(r)));
    return;
  }
  const table::TTypedOptions typed{RadiusEdit->text(), FreezeEdit->text()};
  mainWindow_->ShowRow(converted_, typed, store_.Line(r), store_.Results(r));
}
