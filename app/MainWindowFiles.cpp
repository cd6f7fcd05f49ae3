#include "app/MainWindow.h"

#include "platform/Application.h"

void TForm1::ConnectFileHandlers() {}

// Runs once, when the window is first shown, before the user can act.
void TForm1::FormShow(QObject*) {}

// Leaves the program by the exit button.
void TForm1::BtnFormCloseClick(QObject*) { close(); }
