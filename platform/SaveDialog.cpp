#include "platform/SaveDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QWidget>

#include <utility>

namespace {

// Qt's own save dialog: no title, filter or default suffix of ours; it
// confirms before replacing an existing file by default.
std::optional<QString> AskPlatformDialog(QWidget* owner, const QString& offered) {
  const QString chosen = QFileDialog::getSaveFileName(owner, QString(), offered);
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

SaveFileChooser& Chooser() {
  static SaveFileChooser chooser = AskPlatformDialog;
  return chooser;
}

}  // namespace

SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser) {
  if (!chooser) chooser = AskPlatformDialog;
  return std::exchange(Chooser(), std::move(chooser));
}

TSaveDialog::TSaveDialog(QWidget* owner) : QObject(owner), owner_(owner) {}

bool TSaveDialog::Execute() {
  // Whatever a platform's dialog does, the current directory stays put.
  const QString current = QDir::currentPath();
  std::optional<QString> chosen = Chooser()(owner_, file_name_);
  if (QDir::currentPath() != current) QDir::setCurrent(current);
  if (!chosen || chosen->isEmpty()) return false;
  file_name_ = QDir(current).absoluteFilePath(*chosen);
  return true;
}
