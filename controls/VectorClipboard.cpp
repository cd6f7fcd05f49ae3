#include "controls/VectorClipboard.h"

#include "controls/FEdit.h"
#include "platform/MessageBox.h"
#include "text/PastedVector.h"
#include "text/FieldNumber.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStringList>

#include <string_view>

namespace {

// The paste entry of a line edit's standard menu, known by its caption
// (Qt's own words, translated as Qt translates them, then the shortcut).
QAction* StandardPaste(const QMenu& menu) {
  const QString caption = QLineEdit::tr("&Paste");
  for (QAction* action : menu.actions())
    if (action->text() == caption || action->text().startsWith(caption + QLatin1Char('\t'))) return action;
  return nullptr;
}

std::string_view View(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }

QString NotWholeMessage(std::string_view number, std::size_t index) {
  const std::size_t read = text::ReadNumberPrefix(number).length;
  QString message = QStringLiteral("Вектор не вставлен: число %1 из шести, «%2», поле прочтёт не целиком, только «%3».")
                        .arg(index + 1)
                        .arg(QString::fromUtf8(number.data(), static_cast<qsizetype>(number.size())),
                             QString::fromUtf8(number.data(), static_cast<qsizetype>(read)));
  if (number.find(',') != std::string_view::npos) message += QStringLiteral(" Дробную часть отделяйте точкой.");
  return message;
}

}  // namespace

TVectorClipboard::TVectorClipboard(const TVectorFields& fields, QObject* owner) : QObject(owner), fields_(fields) {
  for (TFEdit* field : fields_) field->installEventFilter(this);
}

void TVectorClipboard::CopyVector() const {
  QStringList texts;
  for (const TFEdit* field : fields_) texts << field->text();
  QGuiApplication::clipboard()->setText(texts.join(QLatin1Char('\t')));
}

void TVectorClipboard::PasteVector() const { Paste(true); }

bool TVectorClipboard::Paste(bool vector_only, QClipboard::Mode mode) const {
  const QByteArray pasted = QGuiApplication::clipboard()->text(mode).toUtf8();
  const text::TPastedVector vector = text::ReadPastedVector(View(pasted));
  switch (vector.kind) {
    case text::EPastedVector::Vector:
      for (std::size_t k = 0; k < fields_.size(); ++k) {
        const std::string_view number = vector.numbers[k];
        fields_[k]->ShowText(QString::fromUtf8(number.data(), static_cast<qsizetype>(number.size())));
      }
      return true;
    case text::EPastedVector::NotWhole:
      ShowMessage(ProgramTitle(), NotWholeMessage(vector.numbers[vector.not_whole], vector.not_whole));
      return true;
    case text::EPastedVector::NotAVector:
      if (otherPaste_ && otherPaste_(View(pasted))) return true;
      if (!vector_only) return false;
      ShowMessage(ProgramTitle(), QStringLiteral("Вектор не вставлен: в буфере обмена нет шести чисел."));
      return true;
  }
  return true;
}

QMenu* TVectorClipboard::ContextMenu(TFEdit* field) const {
  QMenu* menu = field->createStandardContextMenu();
  if (QAction* paste = StandardPaste(*menu)) {
    paste->setObjectName(QString::fromLatin1(kPasteEntryName));
    disconnect(paste, &QAction::triggered, nullptr, nullptr);
    connect(paste, &QAction::triggered, field, [this, field] {
      if (!Paste(false)) field->paste();
    });
  }
  menu->addSeparator();
  connect(menu->addAction(QStringLiteral("Копировать вектор")), &QAction::triggered, this, [this] { CopyVector(); });
  connect(menu->addAction(QStringLiteral("Вставить вектор")), &QAction::triggered, this, [this] { PasteVector(); });
  if (moreEntries_) {
    menu->addSeparator();
    moreEntries_(*menu);
  }
  return menu;
}

bool TVectorClipboard::eventFilter(QObject* watched, QEvent* event) {
  auto* field = qobject_cast<TFEdit*>(watched);
  if (!field || field->isReadOnly()) return false;
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste))
    return Paste(false);
  // The X11 way: the middle button pastes the selection.
  if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
      QGuiApplication::clipboard()->supportsSelection())
    return Paste(false, QClipboard::Selection);
  if (event->type() == QEvent::ContextMenu) {
    QMenu* menu = ContextMenu(field);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
    return true;
  }
  return false;
}
