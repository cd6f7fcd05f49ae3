#include "app/VectorWindow.h"

#include "app/WindowPlacement.h"

#include <QShowEvent>

TOKBottomDlg::TOKBottomDlg(QWidget* parent) : QDialog(parent) {
  setupUi(this);
  // A fixed dialog border: no resizing, no minimise or maximise box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(size());
  setSizeGripEnabled(false);
  // A secondary window: closing the main window ends the program even while
  // this one is shown.
  setAttribute(Qt::WA_QuitOnClose, false);
}

TOKBottomDlg::~TOKBottomDlg() = default;

void TOKBottomDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) CentreOnScreen(this);
}
