#pragma once
// TSaveDialog: the file-save dialog through which the user names a file.
//
// Execute runs it modally over its owner window and offers the name chosen
// last time. The platform dialog asks before an existing file is replaced
// (the user may go back and choose another name), and the dialog never moves
// the process's current directory, so files the program keeps beside it stay
// where they are.
//
// Tests install a chooser (SetSaveFileChooser) that answers in place of the
// modal dialog, as SetMessagePresenter does for message boxes.

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Asks for a file name over `owner`, offering `offered` (empty the first
// time): the chosen name, or nothing when the user cancels.
using SaveFileChooser = std::function<std::optional<QString>(QWidget* owner, const QString& offered)>;

// Installs `chooser` (an empty one restores the platform dialog) and returns
// the previous one.
SaveFileChooser SetSaveFileChooser(SaveFileChooser chooser);

class TSaveDialog : public QObject {
  Q_OBJECT

public:
  // The dialog belongs to `owner` and runs over it.
  explicit TSaveDialog(QWidget* owner);

  // Runs the dialog; true when the user confirmed a name, which FileName()
  // then gives (an absolute path, used as it is: no extension is added).
  bool Execute();

  // The name chosen last; empty before the first confirmed choice.
  const QString& FileName() const { return file_name_; }

private:
  QWidget* owner_;
  QString file_name_;
};
