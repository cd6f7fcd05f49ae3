// The floor of the start-up benchmark: a bare Qt Widgets program with one
// label, measured to its first paint exactly as orbconv is.

#include "bench/startup/FirstPaint.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label(QStringLiteral("orbconv"));
  TFirstPaintProbe probe;
  label.installEventFilter(&probe);
  label.show();
  return QApplication::exec();
}
