#include "platform/MessageBox.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

#include <utility>

namespace {

void ShowModalBox(const QString& title, const QString& text) {
  QMessageBox::critical(QApplication::activeWindow(), title, text);
}

MessagePresenter& Presenter() {
  static MessagePresenter presenter = ShowModalBox;
  return presenter;
}

}  // namespace

MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
  if (!presenter) presenter = ShowModalBox;
  return std::exchange(Presenter(), std::move(presenter));
}

void ShowMessage(const QString& title, const QString& text) { Presenter()(title, text); }

QString ProgramTitle() {
  const QStringList args = QCoreApplication::arguments();
  if (!args.isEmpty()) return QFileInfo(args.first()).fileName();
  return QStringLiteral("orbconv");
}
