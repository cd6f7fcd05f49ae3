#include "app/MainWindow.h"

#include "platform/Application.h"

#include <QShowEvent>

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TOKBottomDlg* OKBottomDlg = nullptr;

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
  setupUi(this);
  ConnectShellHandlers();
  ConnectMatrixHandlers();
  ConnectOrbitHandlers();
  ConnectFrameHandlers();
  ConnectFileHandlers();
}

TForm1::~TForm1() = default;

void TForm1::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (shown_) return;
  shown_ = true;
  RunHandler([this] { FormShow(this); });
}

void TForm1::ConnectShellHandlers() {}
