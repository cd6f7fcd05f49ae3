// Qt's own words in the windows come from Qt's Russian catalogue: the save
// dialog, the prompt before a file is replaced, the buttons of a standard
// box and the reasons Qt gives for a file.

#include "platform/QtTranslations.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

TEST(QtRussian, QtsDialogsAndPromptsSpeakRussian) {
  int argc = 1;
  char name[] = "test_platform";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  ASSERT_TRUE(platform::InstallQtRussian(application)) << "Qt's Russian catalogue (qt6-translations-l10n) is missing";
  const struct {
    const char* context;
    const char* english;
    const char* russian;
  } cases[] = {
      {"QFileDialog", "Save As", "Сохранить как"},
      {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 уже существует.\nЗаменить его?"},
      {"QPlatformTheme", "&Yes", "&Да"},
      {"QPlatformTheme", "Cancel", "Отмена"},
      {"QIODevice", "No space left on device", "Нет свободного места на устройстве"},
      {"QIODevice", "Permission denied", "Доступ запрещён"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QCoreApplication::translate(c.context, c.english).toStdString(), c.russian) << c.english;
}

}  // namespace
