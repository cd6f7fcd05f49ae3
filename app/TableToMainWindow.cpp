#include "app/TableToMainWindow.h"

#include "app/FieldAccess.h"
#include "app/MainWindow.h"
#include "controls/FEdit.h"
#include "platform/Application.h"
#include "platform/MessageBox.h"
#include "tablecore/OdmFrames.h"
#include "tablecore/OpmVector.h"
#include "tablecore/TableRowConverter.h"
#include "text/NumberFormat.h"

#include <array>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace table {

namespace {

using rows::EConversion;
using TSixFields = std::array<TFEdit*, 6>;

QString Utf8(std::string_view t) { return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())); }

// The date as the date panel's six fields, each in the shortest text that
// reads back to its value: a fraction of a second is kept.
void WriteDate(TForm1* f, const matem::TCalendarTime& d) {
  const std::array<std::pair<TFEdit*, double>, 6> fields{{{f->FEdit_Year, d.year},
                                                          {f->FEdit_Month, d.month},
                                                          {f->FEdit_Day, d.day},
                                                          {f->FEdit_Hour, d.hour},
                                                          {f->FEdit_Minute, d.minute},
                                                          {f->FEdit_Second, d.second}}};
  for (const auto& [field, value] : fields) field->setText(QString::fromStdString(text::ShortestText(value)));
}

void WriteTyped(const TSixFields& fields, const std::vector<std::string_view>& cells, std::size_t first) {
  for (std::size_t k = 0; k < fields.size(); ++k) fields[k]->setText(Utf8(cells[first + k]));
}

void WriteResults(const std::vector<TFEdit*>& fields, const double* results) {
  for (std::size_t k = 0; k < fields.size(); ++k) WriteField(fields[k], results[k]);
}

TSixFields Absolute(TForm1* f) { return {f->FEdit_X, f->FEdit_Y, f->FEdit_Z, f->FEdit_Vx, f->FEdit_Vy, f->FEdit_Vz}; }
TSixFields Greenwich(TForm1* f) {
  return {f->FEdit_X1, f->FEdit_Y1, f->FEdit_Z1, f->FEdit_Vx1, f->FEdit_Vy1, f->FEdit_Vz1};
}
TSixFields J2000(TForm1* f) {
  return {f->FEdit_X2, f->FEdit_Y2, f->FEdit_Z2, f->FEdit_Vx2, f->FEdit_Vy2, f->FEdit_Vz2};
}
TSixFields Frozen(TForm1* f) {
  return {f->FEdit_X3, f->FEdit_Y3, f->FEdit_Z3, f->FEdit_Vx3, f->FEdit_Vy3, f->FEdit_Vz3};
}
std::vector<TFEdit*> Of(const TSixFields& s) { return {s.begin(), s.end()}; }

class TFormLink : public TMainWindowLink {
public:
  explicit TFormLink(TForm1* form) : form_(form) {}

  TMainWindowFields Fields() const override {
    TForm1* f = form_;
    TMainWindowFields fields;
    fields.earthRadius = f->FEdit_Rz->text();
    fields.sinceFreeze = f->FEdit_T->text();
    fields.date = {f->FEdit_Year->text(), f->FEdit_Month->text(),  f->FEdit_Day->text(),
                   f->FEdit_Hour->text(), f->FEdit_Minute->text(), f->FEdit_Second->text()};
    fields.modes.axis = f->Check1->isChecked();
    fields.modes.trueAnomaly = f->Check3->isChecked();
    fields.modes.fromPerigee = f->Check5->isChecked();
    return fields;
  }

  iau::TEarthOrientation EarthOrientation() const override { return form_->IauEarthOrientation(); }

  void ShowRow(const TTableSettings& settings, const TTypedOptions& typed, std::string_view line,
               const double* results) override {
    WriteRowToMainWindow(form_, settings, typed, line, results);
    form_->raise();
    form_->activateWindow();
  }

private:
  TForm1* form_;
};

}  // namespace

std::unique_ptr<TMainWindowLink> MainWindowLink(TForm1* form) { return std::make_unique<TFormLink>(form); }

void WriteRowToMainWindow(TForm1* f, const TTableSettings& settings, const TTypedOptions& typed, std::string_view line,
                          const double* results) {
  const TRowLayout layout = LayoutOf(settings);
  const std::vector<std::string_view> cells = InputCells(line, layout);
  matem::TCalendarTime date = settings.date;
  if (layout.dateColumns != 0) {
    rows::TRowFault fault;
    if (!ReadDateText(cells[0], date, fault)) return;  // a converted row's date always reads
  }
  const std::size_t firstTyped = layout.dateColumns + layout.freezeColumns;
  const rows::TConversionInfo& info = rows::Info(settings.conversion);
  // Of the IAU frames the main window has J2000 alone: a row that neither
  // starts nor ends there leaves the window as it is, its date too.
  const bool typedJ2000 = settings.conversion == EConversion::J2000ToGcrs ||
                          settings.conversion == EConversion::J2000ToItrs ||
                          settings.conversion == EConversion::J2000ModelDifference;
  const bool resultJ2000 =
      settings.conversion == EConversion::GcrsToJ2000 || settings.conversion == EConversion::ItrsToJ2000;
  if (info.IauFrames() && !typedJ2000 && !resultJ2000) return;
  if (info.IauFrames() && settings.timeScale != iau::ETimeScale::Utc) {
    // The date panel holds UTC: a row's date of another scale is taken
    // there exactly, or the row is not shown.
    const auto texts = DatePanelTexts(date, MessageTimeScale(settings.timeScale));
    if (const auto* refusal = std::get_if<EUtcRefusal>(&texts)) {
      ShowMessage(ProgramTitle(),
                  QStringLiteral("Строка не перенесена в главное окно: её дата в шкале %1, а дата главного окна — "
                                 "UTC; %2.")
                      .arg(Utf8(TimeSystemName(MessageTimeScale(settings.timeScale))),
                           *refusal == EUtcRefusal::Ut1
                               ? QStringLiteral("UT1 − UTC даёт только файл параметров вращения Земли")
                               : QStringLiteral("до 1972 года TAI − UTC не целое число секунд")));
      return;
    }
    const auto& t = std::get<std::array<std::string, 6>>(texts);
    const std::array<TFEdit*, 6> fields{f->FEdit_Year, f->FEdit_Month,  f->FEdit_Day,
                                        f->FEdit_Hour, f->FEdit_Minute, f->FEdit_Second};
    for (std::size_t k = 0; k < fields.size(); ++k) fields[k]->setText(QString::fromStdString(t[k]));
  } else if (info.usesDate) {
    WriteDate(f, date);
  }
  if (typedJ2000 || resultJ2000) {
    if (typedJ2000)
      WriteTyped(J2000(f), cells, firstTyped);
    else
      WriteResults(Of(J2000(f)), results);
    f->PageControl1->setCurrentWidget(f->TabSheet4);
    return;
  }

  switch (settings.conversion) {
    case EConversion::JulianDate: WriteResults({f->FEdit_JD, f->FEdit_Tstar}, results); break;
    case EConversion::ElementsToState: {
      const conversions::TInputModes& m = settings.modes;
      // The boxes first: their handlers enable the fields that are typed.
      (m.axis ? f->Check1 : f->Check2)->setChecked(true);
      (m.trueAnomaly ? f->Check3 : f->Check4)->setChecked(true);
      (m.fromPerigee ? f->Check5 : f->Check6)->setChecked(true);
      WriteTyped({m.axis ? f->FEdit_A : f->FEdit_Ha, m.axis ? f->FEdit_e : f->FEdit_Hp, f->FEdit_i, f->FEdit_omega,
                  m.trueAnomaly ? f->FEdit_niu : f->FEdit_Eniu, m.fromPerigee ? f->FEdit_w : f->FEdit_u},
                 cells, firstTyped);
      f->FEdit_Rz->setText(typed.earthRadius);
      WriteResults(Of(Absolute(f)), results);
      break;
    }
    case EConversion::StateToElements:
      WriteTyped(Absolute(f), cells, firstTyped);
      f->FEdit_Rz->setText(typed.earthRadius);
      WriteResults({f->FEdit_A, f->FEdit_e, f->FEdit_i, f->FEdit_omega, f->FEdit_niu, f->FEdit_w, f->FEdit_Ha,
                    f->FEdit_Hp, f->FEdit_Eniu, f->FEdit_u},
                   results);
      break;
    case EConversion::AskToJ2000:
      WriteTyped(Absolute(f), cells, firstTyped);
      WriteResults(Of(J2000(f)), results);
      f->PageControl1->setCurrentWidget(f->TabSheet4);
      break;
    case EConversion::J2000ToAsk:
      WriteTyped(J2000(f), cells, firstTyped);
      WriteResults(Of(Absolute(f)), results);
      f->PageControl1->setCurrentWidget(f->TabSheet4);
      break;
    case EConversion::AskToGvsk: {
      WriteTyped(Absolute(f), cells, firstTyped);
      f->FEdit_Rz->setText(typed.earthRadius);
      std::vector<TFEdit*> fields = Of(Greenwich(f));
      fields.insert(fields.end(), {f->FEdit_fi, f->FEdit_lamda, f->FEdit_H});
      WriteResults(fields, results);
      f->PageControl1->setCurrentWidget(f->TabSheet1);
      break;
    }
    case EConversion::GvskToAsk:
      WriteTyped(Greenwich(f), cells, firstTyped);
      WriteResults(Of(Absolute(f)), results);
      f->PageControl1->setCurrentWidget(f->TabSheet1);
      break;
    case EConversion::AskToGisk:
    case EConversion::GiskToAsk: {
      const bool toFrozen = settings.conversion == EConversion::AskToGisk;
      WriteTyped(toFrozen ? Absolute(f) : Frozen(f), cells, firstTyped);
      f->FEdit_T->setText(layout.freezeColumns != 0 ? Utf8(cells[layout.dateColumns]) : typed.sinceFreeze);
      WriteResults(Of(toFrozen ? Frozen(f) : Absolute(f)), results);
      f->PageControl1->setCurrentWidget(f->TabSheet2);
      break;
    }
    default: break;  // the IAU frames: J2000 above
  }
}

}  // namespace table
