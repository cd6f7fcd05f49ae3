#include "platform/OpenDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

#include <utility>

namespace {

std::optional<QString> AskPlatformDialog(QWidget* owner, const QString& offered, const QString& filter) {
  const QString chosen = QFileDialog::getOpenFileName(owner, QString(), offered, filter);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

OpenFileChooser& Chooser() {
  static OpenFileChooser chooser = AskPlatformDialog;
  return chooser;
}

}  // namespace

OpenFileChooser SetOpenFileChooser(OpenFileChooser chooser) {
  if (!chooser) chooser = AskPlatformDialog;
  return std::exchange(Chooser(), std::move(chooser));
}

std::optional<QString> AskFileToOpen(QWidget* owner, const QString& offered, const QString& filter) {
  const QString current = QDir::currentPath();
  std::optional<QString> chosen = Chooser()(owner, offered, filter);
  if (QDir::currentPath() != current) QDir::setCurrent(current);
  if (!chosen || chosen->isEmpty()) return std::nullopt;
  return QDir(current).absoluteFilePath(*chosen);
}
