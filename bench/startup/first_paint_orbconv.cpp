// orbconv's start-up, measured to the first paint of its main window.

#include "app/MainWindow.h"
#include "bench/startup/FirstPaint.h"
#include "platform/Application.h"

int main(int argc, char** argv) {
  TApplication application(argc, argv);
  Form1 = new TForm1;
  Form1->setAttribute(Qt::WA_DeleteOnClose);
  TFirstPaintProbe probe;
  Form1->installEventFilter(&probe);
  Form1->show();
  return TApplication::exec();
}
