// The test runner of the table window: one application object for every test.

#include "platform/Application.h"
#include "platform/QtTranslations.h"

#include <gtest/gtest.h>

#include <QByteArray>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // No display is needed: the windows are drawn offscreen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TApplication application(argc, argv);
  // Qt's own words in Russian, as the program has them.
  platform::InstallQtRussian(application);
  return RUN_ALL_TESTS();
}
