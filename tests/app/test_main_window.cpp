// The main window as its form leaves it, before anything has run.

#include "tests/app/FormFixture.h"

using MainWindowAsLoaded = FormFixture;

TEST_F(MainWindowAsLoaded, DateButtonPressedOnHiddenWindowRunsHandler) {
  Type(Form1->FEdit_Day, "1");
  Type(Form1->FEdit_Month, "1");
  Press(Form1->DateRunBtn);
  EXPECT_EQ(Text(Form1->FEdit_JD), "2451544.500");
  EXPECT_TRUE(messages.empty());
}
