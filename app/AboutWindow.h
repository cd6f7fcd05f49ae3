#pragma once
// TForm2, the About window: the program's title, its version and what the
// names of the four coordinate frames mean. Its content never changes; it is
// only shown and hidden.

#include "ui_AboutWindow.h"

#include <QWidget>

class TForm2 : public QWidget, public Ui::TForm2 {
  Q_OBJECT

public:
  explicit TForm2(QWidget* parent = nullptr);
  ~TForm2() override;

  // The OK button: hides the window until it is shown again.
  void BitBtn1Click(QObject* Sender);

protected:
  // Centred over the main window each time it is shown.
  void showEvent(QShowEvent* event) override;
};
