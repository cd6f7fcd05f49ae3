// orbconv's start-up, measured to the first paint of its main window: the
// main window made and shown as the program does it (the About and vector
// windows are made only when first needed).

#include "app/MainWindow.h"
#include "app/SecondaryWindows.h"
#include "app/WindowPlacement.h"
#include "bench/startup/FirstPaint.h"
#include "platform/Application.h"

#include <memory>

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  auto main_window = std::make_unique<TForm1>();
  Form1 = main_window.get();
  TFirstPaintProbe probe;
  Form1->installEventFilter(&probe);
  CentreOnScreen(Form1);
  Form1->show();
  const int status = TApplication::exec();
  DeleteSecondaryWindows();
  return status;
}
