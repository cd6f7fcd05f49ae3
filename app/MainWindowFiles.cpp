#include "app/MainWindowFiles.h"

#include "app/FieldAccess.h"
#include "app/FieldGroups.h"
#include "app/MainWindow.h"
#include "controls/FEdit.h"
#include "fault/FloatFault.h"
#include "io/AutosaveRead.h"
#include "io/AutosaveWrite.h"
#include "io/Report.h"
#include "platform/Application.h"
#include "platform/FileStore.h"
#include "platform/MessageBox.h"

#include <QCheckBox>
#include <QDir>

#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace {

QString& StartFolder() {
  static QString folder;
  return folder;
}

template <class Control>
Control* Find(TForm1* form, const char* name) {
  auto* control = form->findChild<Control*>(QString::fromLatin1(name));
  if (!control) throw std::logic_error(std::string("в окне нет элемента ") + name);
  return control;
}

// Every value of the file, taken from the window and checked.
io::TAutosaveValues CollectAutosave(TForm1* form) {
  io::TAutosaveValues values;
  for (const io::TAutosaveSlot& slot : io::kAutosaveLayout) {
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          // What is kept is the number the field's text reads as now, not
          // the text: a field showing no number is kept as 0.
          if constexpr (std::is_same_v<Member, io::TRealMember>)
            values.*member = io::AutosaveReal(Find<TFEdit>(form, slot.control)->GetOutText(), slot.control);
          else if constexpr (std::is_same_v<Member, io::TIntegerMember>)
            values.*member = io::AutosaveInteger(Find<TFEdit>(form, slot.control)->GetOutText(), slot.control);
          else
            values.*member = Find<QCheckBox>(form, slot.control)->isChecked();
        },
        slot.member);
  }
  return values;
}

// The six values as the fields hold them (km, m/s), in field order.
io::TFrameVector ReadVector(const TVectorFields& f) {
  io::TFrameVector v;
  v.X = ReadField(f[0]);
  v.Y = ReadField(f[1]);
  v.Z = ReadField(f[2]);
  v.Vx = ReadField(f[3]);
  v.Vy = ReadField(f[4]);
  v.Vz = ReadField(f[5]);
  return v;
}

// In the report's order: the four vectors, then the matrix row by row.
io::TReportValues CollectReport(const TForm1& form) {
  io::TReportValues values;
  values.absolute = ReadVector(FieldsOf(form, kAbsoluteVector));
  values.greenwich = ReadVector(FieldsOf(form, kGreenwichVector));
  values.frozen = ReadVector(FieldsOf(form, kFrozenVector));
  values.j2000 = ReadVector(FieldsOf(form, kJ2000Vector));
  const TFields<9> matrix = FieldsOf(form, kMatrixFields);
  for (std::size_t row = 0; row < kMatrixOrder; ++row)
    for (std::size_t column = 0; column < kMatrixOrder; ++column)
      values.matrix[row][column] = ReadField(matrix[row * kMatrixOrder + column]);
  return values;
}

void ShowWriteFailure(const QString& what, const QString& path, const QString& reason) {
  ShowMessage(ProgramTitle(), QStringLiteral("%1\n%2\n%3").arg(what, QDir::toNativeSeparators(path), reason));
}

}  // namespace

QString AutosavePath() {
  QString& folder = StartFolder();
  if (folder.isEmpty()) folder = QDir::currentPath();
  return QDir(folder).absoluteFilePath(QString::fromLatin1(kAutosaveFileName));
}

QString SetStartFolder(const QString& folder) { return std::exchange(StartFolder(), folder); }

void SaveAutosave(TForm1* form, const QString& file_name) {
  const std::string text = io::FormatAutosave(CollectAutosave(form));
  if (const auto reason = platform::ReplaceFile(file_name, text))
    ShowWriteFailure(QStringLiteral("Не удалось записать файл автосохранения:"), file_name, *reason);
}

void LoadAutosave(TForm1* form, const QString& file_name) {
  const auto text = platform::ReadFileHead(file_name, io::kAutosaveReadLimit);
  if (!text) return;
  const io::ETextEnd end = text->size() < io::kAutosaveReadLimit ? io::ETextEnd::Whole : io::ETextEnd::CutShort;
  const io::TAutosaveRead read = io::ParseAutosave(*text, end);
  // In file order, so each line's fields are set before the next line's,
  // and the boxes in the order Check1 to Check6.
  for (std::size_t k = 0; k < io::kAutosaveLayout.size(); ++k) {
    if (!read.read[k]) continue;
    const io::TAutosaveSlot& slot = io::kAutosaveLayout[k];
    std::visit(
        [&](auto member) {
          using Member = decltype(member);
          if constexpr (std::is_same_v<Member, io::TStateMember>)
            // A change of state runs the box's handler, as a click would.
            Find<QCheckBox>(form, slot.control)->setChecked(read.values.*member);
          else
            WriteField(Find<TFEdit>(form, slot.control), static_cast<double>(read.values.*member));
        },
        slot.member);
  }
}

void SaveReport(const TForm1& form, const QString& file_name) {
  io::TReportValues values;
  try {
    values = CollectReport(form);
  } catch (const fault::EFloatFault& fault) {
    throw fault.WithConsequence(fault::EFaultConsequence::ReportNotWritten);
  }
  const std::string bytes = io::FormatReport(values);
  if (const auto reason = platform::ReplaceFile(file_name, bytes))
    ShowWriteFailure(QStringLiteral("Не удалось сохранить отчёт:"), file_name, *reason);
}
