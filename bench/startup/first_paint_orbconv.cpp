// orbconv's start-up, measured to the first paint of its main window: the
// same windows, created in the same order as the program creates them.

#include "app/AboutWindow.h"
#include "app/MainWindow.h"
#include "app/VectorWindow.h"
#include "app/WindowPlacement.h"
#include "bench/startup/FirstPaint.h"
#include "platform/Application.h"

#include <memory>

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  auto main_window = std::make_unique<TForm1>();
  Form1 = main_window.get();
  auto about_window = std::make_unique<TForm2>();
  Form2 = about_window.get();
  auto vector_window = std::make_unique<TOKBottomDlg>();
  OKBottomDlg = vector_window.get();
  TFirstPaintProbe probe;
  Form1->installEventFilter(&probe);
  CentreOnScreen(Form1);
  Form1->show();
  return TApplication::exec();
}
