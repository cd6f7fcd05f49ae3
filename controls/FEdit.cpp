#include "controls/FEdit.h"

#include <QFocusEvent>

#include "text/FieldNumber.h"
#include "text/NumberFormat.h"
#include "fault/FloatFault.h"

namespace {
// The size and place a field has before a form gives it its own.
constexpr int kDefaultLeft = 30;
constexpr int kDefaultTop = 60;
constexpr int kDefaultWidth = 80;
constexpr int kDefaultHeight = 12;
}  // namespace

TFEdit::TFEdit(QWidget* owner) : QLineEdit(owner) {
  setGeometry(kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight);
}

void TFEdit::SetInText(double x) {
  if (scale_ == 0.0) fault::RaiseZeroDivisor(x, fault::EFaultPlace::FieldScaleZero, {objectName().toStdString(), {}});
  ShowText(QString::fromStdString(text::FormatFixed(x / scale_, decimals_)));
}

void TFEdit::ShowText(const QString& text) {
  setText(text);
  setCursorPosition(0);
}

void TFEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  const Qt::FocusReason reason = event->reason();
  const bool selects_all =
      reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
  const auto length = static_cast<int>(text().size());
  if (selects_all && length > 0 && selectionStart() == 0 && selectedText().size() == length)
    setSelection(length, -length);
}

double TFEdit::GetOutText() {
  last_value_read_ = text::ReadFieldNumber(text().toStdString());
  return last_value_read_ * scale_;
}

TPaletteEntry Register() { return {"TFEdit", "controls/FEdit.h", "My Component"}; }
