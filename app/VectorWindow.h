#pragma once
// TOKBottomDlg, the vector window: one state vector as six lines of text,
// filled by the main window's four vector buttons. It has no handler of its
// own; the user may edit the text, and the next press replaces it.

#include "ui_VectorWindow.h"

#include <QDialog>

class TOKBottomDlg : public QDialog, public Ui::TOKBottomDlg {
  Q_OBJECT

public:
  explicit TOKBottomDlg(QWidget* parent = nullptr);
  ~TOKBottomDlg() override;

protected:
  // Centred on the screen each time it is shown.
  void showEvent(QShowEvent* event) override;
};
