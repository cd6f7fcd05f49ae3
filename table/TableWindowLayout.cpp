// The table window's controls and their places: the options, the buttons,
// the two tables side by side, the progress bar and the state line. The
// window's behaviour is in TableWindow.cpp.

#include "table/TableWindow.h"

#include "iau/ScaleDates.h"
#include "platform/WindowFont.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

using rows::EConversion;

namespace {

constexpr int kTitlePixelSize = 18;
constexpr int kRowHeight = 20;
// Room for the longest shortest form of a double, and for a message.
constexpr char kWidestNumber[] = "-6378.1370000000001";
constexpr char kWidestDate[] = "2024-03-01T12:00:00.25";
constexpr int kMessageWidth = 400;  // the whole message is in the cell's tooltip

QString Utf8(const std::string& s) { return QString::fromStdString(s); }

// A control's accessible name is its caption, so that a screen reader and a
// test find it by the name the user reads.
template <class Control>
Control* Named(Control* control, const QString& caption) {
  control->setAccessibleName(caption);
  return control;
}

QLabel* FieldLabel(const QString& caption, QWidget* field) {
  auto* label = new QLabel(caption);
  label->setBuddy(field);
  Named(field, caption);
  return label;
}

QPushButton* Button(const QString& caption, const QString& hint) {
  auto* b = Named(new QPushButton(caption), caption);
  b->setToolTip(hint);
  b->setCursor(Qt::PointingHandCursor);
  b->setAutoDefault(false);
  return b;
}

QTableView* TableView(const QString& caption) {
  auto* view = Named(new QTableView, caption);
  view->setWordWrap(false);
  view->setAlternatingRowColors(false);
  view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  view->verticalHeader()->setDefaultSectionSize(kRowHeight);
  view->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  view->setSelectionMode(QAbstractItemView::ExtendedSelection);
  view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  return view;
}

QWidget* Titled(const QString& title, QWidget* body) {
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(title);
  label->setFont(TitleFont(kTitlePixelSize));
  layout->addWidget(label);
  layout->addWidget(body);
  return box;
}

// Every column as wide as its widest likely text.
void SizeColumns(QTableView* view, int messageColumn, bool dateFirst) {
  const QFontMetrics metrics(view->font());
  const int number = metrics.horizontalAdvance(QString::fromLatin1(kWidestNumber)) + 12;
  const int header =
      view->horizontalHeader()->fontMetrics().horizontalAdvance(QStringLiteral("долгота, [градус]")) + 12;
  for (int c = 0; c < view->model()->columnCount(); ++c) {
    int width = std::max(number, header);
    if (c == messageColumn) width = kMessageWidth;
    if (c == 0 && dateFirst) width = metrics.horizontalAdvance(QString::fromLatin1(kWidestDate)) + 12;
    view->horizontalHeader()->resizeSection(c, width);
  }
}

}  // namespace

void TTableWindow::BuildControls() {
  ConversionBox = new QComboBox;
  for (const rows::TConversionInfo& c : rows::Conversions())
    if (!c.windowCaption.empty())  // the conversions the table gives a window caption
      ConversionBox->addItem(Utf8(table::ConversionCaption(c.kind)), static_cast<int>(c.kind));
  ConversionBox->setCurrentIndex(ConversionBox->findData(static_cast<int>(EConversion::AskToJ2000)));

  DateInColumn = Named(new QRadioButton(QStringLiteral("в первом столбце")), QStringLiteral("в первом столбце"));
  DateForAll = Named(new QRadioButton(QStringLiteral("одна для всех строк")), QStringLiteral("одна для всех строк"));
  DateInColumn->setChecked(true);
  DateEdit = new QLineEdit(QStringLiteral("2000 12 19 0 0 0"));
  DateEdit->setToolTip(QStringLiteral("2024-03-01T12:00:00 или шесть чисел: год месяц день час минута секунда"));
  auto* dateGroup = new QButtonGroup(this);
  dateGroup->addButton(DateInColumn);
  dateGroup->addButton(DateForAll);

  FreezeInColumn =
      Named(new QRadioButton(QStringLiteral("в столбце после даты")), QStringLiteral("в столбце после даты"));
  FreezeForAll = Named(new QRadioButton(QStringLiteral("одно для всех строк")), QStringLiteral("одно для всех строк"));
  FreezeInColumn->setChecked(true);
  FreezeEdit = new QLineEdit(QStringLiteral("0"));
  auto* freezeGroup = new QButtonGroup(this);
  freezeGroup->addButton(FreezeInColumn);
  freezeGroup->addButton(FreezeForAll);

  RadiusEdit = new QLineEdit(QStringLiteral("0"));
  ElementSetTimesEdit = new QLineEdit;
  // Focused by a click only: when the window comes up, Ctrl+V and Ctrl+C
  // stay the window's paste and copy of rows, which a focused text field
  // would take as its own.
  ElementSetTimesEdit->setFocusPolicy(Qt::ClickFocus);
  ElementSetTimesEdit->setPlaceholderText(QStringLiteral("в эпоху каждого набора"));
  ElementSetTimesEdit->setToolTip(
      QStringLiteral("Моменты для открытых или вставленных элементов TLE: пусто — эпоха каждого набора; "
                     "НАЧАЛО:КОНЕЦ:ШАГ — минуты от эпохи каждого набора, например 0:1440:10"));
  SizeBox = new QComboBox;
  SizeBox->addItems({QStringLiteral("большая полуось и эксцентриситет"), QStringLiteral("высоты апогея и перигея")});
  AnomalyBox = new QComboBox;
  AnomalyBox->addItems({QStringLiteral("истинная аномалия"), QStringLiteral("эксцентрическая аномалия")});
  FromNodeBox = new QComboBox;
  FromNodeBox->addItems({QStringLiteral("аргумент перицентра"), QStringLiteral("аргумент широты КА")});

  TimeScaleBox = new QComboBox;
  for (const iau::ETimeScale scale : iau::kTimeScales) {
    std::string name(iau::TimeScaleName(scale));
    for (char& c : name) c = static_cast<char>(c - 'a' + 'A');
    TimeScaleBox->addItem(QString::fromStdString(name), static_cast<int>(scale));
  }
  TimeScaleBox->setToolTip(QStringLiteral(
      "Шкала времени дат для переводов систем IAU, которые вращаются с Землёй; сообщение CCSDS задаёт её само"));

  auto* options = new QGridLayout;
  options->addWidget(FieldLabel(QStringLiteral("Перевод"), ConversionBox), 0, 0);
  options->addWidget(ConversionBox, 0, 1, 1, 2);
  options->addWidget(FieldLabel(QStringLiteral("шкала времени"), TimeScaleBox), 0, 3);
  options->addWidget(TimeScaleBox, 0, 4);
  options->addWidget(new QLabel(QStringLiteral("Дата и время")), 1, 0);
  options->addWidget(DateInColumn, 1, 1);
  options->addWidget(DateForAll, 1, 2);
  options->addWidget(Named(DateEdit, QStringLiteral("Дата и время")), 1, 3);
  options->addWidget(new QLabel(QStringLiteral("время прошедшее с момента заморозки ГИСК, [с]")), 2, 0);
  options->addWidget(FreezeInColumn, 2, 1);
  options->addWidget(FreezeForAll, 2, 2);
  options->addWidget(Named(FreezeEdit, QStringLiteral("время прошедшее с момента заморозки ГИСК, [с]")), 2, 3);
  options->addWidget(FieldLabel(QStringLiteral("радиус Земли, [км]"), RadiusEdit), 3, 0);
  options->addWidget(RadiusEdit, 3, 1);
  options->addWidget(FieldLabel(QStringLiteral("моменты TLE, [мин от эпохи]"), ElementSetTimesEdit), 3, 2);
  options->addWidget(Named(ElementSetTimesEdit, QStringLiteral("моменты TLE, [мин от эпохи]")), 3, 3);
  options->addWidget(FieldLabel(QStringLiteral("размер орбиты"), SizeBox), 4, 0);
  options->addWidget(SizeBox, 4, 1);
  options->addWidget(FieldLabel(QStringLiteral("аномалия"), AnomalyBox), 4, 2);
  options->addWidget(AnomalyBox, 4, 3);
  options->addWidget(FieldLabel(QStringLiteral("от узла"), FromNodeBox), 4, 4);
  options->addWidget(FromNodeBox, 4, 5);
  options->setColumnStretch(6, 1);

  BtnPaste = Button(QStringLiteral("Вставить"), QStringLiteral("Вставить строки из буфера обмена (Ctrl+V)"));
  BtnOpen = Button(QStringLiteral("Открыть…"),
                   QStringLiteral("Прочитать строки из текстового файла или CSV, элементы TLE или сообщение CCSDS "
                                  "(OPM, OMM, OEM) (Ctrl+O)"));
  BtnConvert = Button(QStringLiteral("Перевести"), QStringLiteral("Перевести все строки таблицы (Ctrl+Enter)"));
  BtnCancel = Button(QStringLiteral("Отмена"), QStringLiteral("Остановить перевод или сохранение"));
  BtnCopy = Button(QStringLiteral("Копировать"),
                   QStringLiteral("Копировать выделенные ячейки с заголовком в буфер обмена (Ctrl+C)"));
  BtnSave = Button(QStringLiteral("Сохранить…"),
                   QStringLiteral("Сохранить таблицу в файл: CSV, если имя кончается на .csv, иначе TSV"));
  BtnSaveOem = Button(QStringLiteral("Сохранить OEM…"),
                      QStringLiteral("Сохранить результаты как сообщение CCSDS OEM: XML, если имя кончается на .xml, "
                                     "иначе KVN"));
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {BtnPaste, BtnOpen, BtnConvert, BtnCancel, BtnCopy, BtnSave, BtnSaveOem}) buttons->addWidget(b);
  buttons->addStretch(1);

  InputView = TableView(QStringLiteral("Исходные строки"));
  InputView->setModel(inputModel_);
  ResultView = TableView(QStringLiteral("Результат"));
  ResultView->setModel(resultModel_);
  auto* tables = new QSplitter(Qt::Horizontal);
  tables->addWidget(Titled(QStringLiteral("Исходные строки"), InputView));
  tables->addWidget(Titled(QStringLiteral("Результат"), ResultView));
  tables->setStretchFactor(0, 2);
  tables->setStretchFactor(1, 3);

  Progress = Named(new QProgressBar, QStringLiteral("Ход работы"));
  Progress->setRange(0, 1);
  Progress->setValue(0);
  // The state line is read out by its text, which a name would hide; what
  // it is goes in its description.
  StatusLabel = new QLabel(QStringLiteral("Таблица пуста: вставьте строки (Ctrl+V) или откройте файл"));
  StatusLabel->setAccessibleDescription(QStringLiteral("Состояние"));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Progress, 1);
  bottom->addWidget(StatusLabel, 3);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(options);
  layout->addLayout(buttons);
  layout->addWidget(tables, 1);
  layout->addLayout(bottom);
}

void TTableWindow::SizeTableColumns(bool dateFirst) {
  SizeColumns(InputView, -1, dateFirst);
  SizeColumns(ResultView, table::TResultTableModel::kMessageColumn, false);
}
