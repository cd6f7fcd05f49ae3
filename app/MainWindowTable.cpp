// The button «Таблица…»: opens the table window, one for the main window,
// modeless, brought to the front when shown again.

#include "app/ButtonPictures.h"
#include "app/MainWindow.h"
#include "app/TableToMainWindow.h"
#include "app/WindowPlacement.h"
#include "platform/Application.h"
#include "table/TableWindow.h"

namespace {
constexpr int kPicturePixels = 16;
}

void TForm1::ConnectTableHandlers() {
  BtnTable->setIcon(ButtonPicture(TButtonPicture::Table, kPicturePixels));
  BtnTable->setIconSize(QSize(kPicturePixels, kPicturePixels));
  connect(BtnTable, &QAbstractButton::clicked, this, Guarded(this, &TForm1::BtnTableClick, BtnTable));
}

// Each press takes the Earth radius, the input modes, the date and the time
// since freezing from this window's fields anew.
void TForm1::BtnTableClick(QObject*) {
  auto* window = findChild<TTableWindow*>();
  if (!window) {
    window = new TTableWindow(table::MainWindowLink(this), this);
    CentreOver(window, this);
  }
  window->TakeMainWindowSettings();
  window->show();
  window->raise();
  window->activateWindow();
}
