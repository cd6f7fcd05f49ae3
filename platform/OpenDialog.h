#pragma once
// The file-open dialog through which the user names a file to read.
//
// Tests install a chooser (SetOpenFileChooser) that answers in place of the
// modal dialog, as SetSaveFileChooser does for the save dialog. The dialog
// never moves the process's current directory.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// Asks for an existing file over `owner`, offering `offered` (empty the first
// time) and the name filter `filter` ("Текст (*.txt *.csv)"): the chosen
// name, or nothing when the user cancels.
using OpenFileChooser =
    std::function<std::optional<QString>(QWidget* owner, const QString& offered, const QString& filter)>;

// Installs `chooser` (an empty one restores the platform dialog) and returns
// the previous one.
OpenFileChooser SetOpenFileChooser(OpenFileChooser chooser);

// Runs the chooser: an absolute path, or nothing.
std::optional<QString> AskFileToOpen(QWidget* owner, const QString& offered, const QString& filter);
