#pragma once
// Qt's own words in the windows, Russian as the program's: the file dialogs,
// the prompt before a file is replaced, the buttons of standard boxes and
// the reasons Qt gives, from Qt's Russian catalogue (Debian's
// qt6-translations-l10n).

class QCoreApplication;

namespace platform {

// Installs Qt's Russian catalogue "qtbase_ru" from Qt's translations folder
// into `application`; false, with Qt's English words left, when it is not
// there.
bool InstallQtRussian(QCoreApplication& application);

}  // namespace platform
