#include "app/OpmFiles.h"

#include "app/FieldAccess.h"
#include "app/FieldGroups.h"
#include "app/MainWindow.h"
#include "controls/FEdit.h"
#include "odm/OdmWriter.h"
#include "platform/Application.h"
#include "platform/FileStore.h"
#include "platform/MessageBox.h"
#include "platform/OpenDialog.h"
#include "platform/SaveDialog.h"
#include "tablecore/OdmText.h"
#include "words/OdmWords.h"

#include <QDir>
#include <QMenu>

#include <fstream>
#include <variant>

namespace {

using table::EWindowVector;

constexpr char kOpenFilter[] = "Сообщения OPM (*.opm *.kvn *.xml *.txt);;Все файлы (*)";
constexpr char kOpmSaveDialog[] = "opmSaveDialog";

QString Sentence(const std::string& utf8) {
  QString text = QString::fromStdString(utf8);
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

const TVectorGroup& GroupOf(EWindowVector vector) {
  switch (vector) {
    case EWindowVector::Absolute: return kAbsoluteVector;
    case EWindowVector::J2000: return kJ2000Vector;
    case EWindowVector::Greenwich: return kGreenwichVector;
    case EWindowVector::Frozen: return kFrozenVector;
  }
  return kAbsoluteVector;
}

// The path offered next: the file opened or saved last.
QString& LastPath() {
  static QString path;
  return path;
}

}  // namespace

void AddOpmEntries(TForm1& form, EWindowVector vector, QMenu& menu) {
  QObject::connect(menu.addAction(QStringLiteral("Открыть OPM…")), &QAction::triggered, &form,
                   [&form] { RunHandler([&] { OpenOpm(form); }); });
  QObject::connect(menu.addAction(QStringLiteral("Сохранить как OPM…")), &QAction::triggered, &form,
                   [&form, vector] { RunHandler([&] { SaveOpm(form, vector); }); });
}

void OpenOpm(TForm1& form) {
  const std::optional<QString> path = AskFileToOpen(&form, LastPath(), QString::fromUtf8(kOpenFilter));
  if (path) OpenOpmFile(form, *path);
}

bool OpenOpmFile(TForm1& form, const QString& path) {
  const std::string file = QDir::toNativeSeparators(path).toStdString();
  std::ifstream in(platform::SystemPath(path), std::ios::binary);
  table::TOpmRead read;
  if (in) {
    read = table::ReadOpmFields(in, file);
  } else {
    odm::TOdmFault fault;
    fault.code = odm::EOdmError::CannotOpen;
    fault.file = file;
    read = fault;
  }
  QString why;
  if (const auto* fault = std::get_if<odm::TOdmFault>(&read)) why = Sentence(words::RussianText(*fault));
  if (const auto* refusal = std::get_if<table::TOpmRefusal>(&read)) why = Sentence(table::RussianText(*refusal));
  if (!why.isEmpty()) {
    ShowMessage(ProgramTitle(), QStringLiteral("OPM не открыт:\n%1.").arg(why));
    return false;
  }
  LastPath() = path;
  const table::TOpmFields& f = std::get<table::TOpmFields>(read);
  const TFields<6> date = FieldsOf(form, kDateFields);
  for (std::size_t k = 0; k < date.size(); ++k) date[k]->ShowText(QString::fromStdString(f.date[k]));
  const TVectorFields vector = FieldsOf(form, GroupOf(f.vector));
  for (std::size_t k = 0; k < vector.size(); ++k) vector[k]->ShowText(QString::fromStdString(f.state[k]));
  if (f.vector == EWindowVector::J2000) form.PageControl1->setCurrentWidget(form.TabSheet4);
  return true;
}

void SaveOpm(TForm1& form, EWindowVector vector) {
  // A vector no message names is refused before a name is asked for.
  if (vector != EWindowVector::J2000 && vector != EWindowVector::Absolute) {
    SaveOpmTo(form, vector, QString());
    return;
  }
  auto* dialog = form.findChild<TSaveDialog*>(QString::fromLatin1(kOpmSaveDialog));
  if (!dialog) {
    dialog = new TSaveDialog(&form);
    dialog->setObjectName(QString::fromLatin1(kOpmSaveDialog));
  }
  if (dialog->Execute()) SaveOpmTo(form, vector, dialog->FileName());
}

bool SaveOpmTo(TForm1& form, EWindowVector vector, const QString& path) {
  table::TOpmToWrite v;
  v.vector = vector;
  v.state = conversions::ValuesOf(ReadScreenState(FieldsOf(form, GroupOf(vector))));
  const matem::TCalendarTime d = form.ReadDate();
  v.date = {d.year, d.month, d.day, d.hour, d.minute, d.second};
  v.creationDate = table::CreationDateNow();
  const auto made = table::OpmOfVector(v);
  if (const auto* refusal = std::get_if<table::TOpmRefusal>(&made)) {
    ShowMessage(ProgramTitle(),
                QStringLiteral("Вектор не сохранён как OPM:\n%1.").arg(Sentence(table::RussianText(*refusal))));
    return false;
  }
  const odm::TMessage& message = std::get<odm::TMessage>(made);
  const bool xml = path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive);
  if (const std::optional<QString> failure =
          platform::ReplaceFile(path, xml ? odm::WriteXml(message) : odm::WriteKvn(message))) {
    ShowMessage(ProgramTitle(),
                QStringLiteral("Не удалось сохранить OPM:\n%1\n%2").arg(QDir::toNativeSeparators(path), *failure));
    return false;
  }
  LastPath() = path;
  return true;
}
