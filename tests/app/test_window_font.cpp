// The windows' fonts are drawn from TrueType or OpenType faces: a family
// installed both as Type 1 and as OpenType (the URW fonts of Debian) is
// taken from its OpenType files, which load and render faster.

#include "tests/app/FormFixture.h"

#include "platform/WindowFont.h"

#include <QApplication>
#include <QFontInfo>
#include <QRawFont>

namespace {

// Faces in the TrueType or OpenType container carry a "head" table; Type 1
// faces have no tables at all.
bool IsOutlineFace(const QFont& font) { return !QRawFont::fromFont(font).fontTable("head").isEmpty(); }

TEST(WindowFont, FormAndTitleFontsAreTrueTypeOrOpenTypeFaces) {
  const struct {
    const char* what;
    QFont font;
  } fonts[] = {{"form", FormFont()}, {"title", TitleFont(18)}, {"matrix title", TitleFont(17)}};
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.what);
    EXPECT_TRUE(IsOutlineFace(f.font)) << QFontInfo(f.font).family().toStdString();
  }
}

// The main window borrows the application's font while its controls are
// made; the other windows and the message boxes keep the application's own.
TEST(WindowFont, TheApplicationsFontIsLeftAsItWas) {
  const QFont before = QApplication::font();
  {
    TForm1 form;
    EXPECT_EQ(form.FEdit_X->font(), FormFont());
  }
  EXPECT_EQ(QApplication::font(), before);
}

}  // namespace
