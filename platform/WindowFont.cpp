#include "platform/WindowFont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <QWidget>

#ifdef ORBCONV_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace {

// The form's pixel sizes.
constexpr int kFormPixelSize = 13;

// Families in order of preference: the original, then families of close
// metrics (Arial/Helvetica widths for MS Sans Serif, Times widths for Times
// New Roman), then DejaVu, present on every Debian desktop. All carry Cyrillic.
const QStringList& SansFamilies() {
  static const QStringList families{"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo", "Nimbus Sans",
                                    "Arial",         "DejaVu Sans"};
  return families;
}

const QStringList& SerifFamilies() {
  static const QStringList families{"Times New Roman", "Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif"};
  return families;
}

// The foundry of `family` whose faces are TrueType or OpenType, when
// fontconfig knows several foundries for it and one of them is such. A
// family installed both as Type 1 and as OpenType (the URW fonts of Debian
// are) would otherwise be drawn from the Type 1 files, which take longer to
// load and to render.
QString OutlineFoundry(const QString& family) {
  QString chosen;
#ifdef ORBCONV_HAVE_FONTCONFIG
  FcPattern* pattern = FcPatternCreate();
  const QByteArray name = family.toUtf8();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
  FcObjectSet* objects = FcObjectSetBuild(FC_FOUNDRY, FC_FONTFORMAT, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  for (int k = 0; fonts != nullptr && k < fonts->nfont && chosen.isEmpty(); ++k) {
    FcChar8* format = nullptr;
    FcChar8* foundry = nullptr;
    if (FcPatternGetString(fonts->fonts[k], FC_FONTFORMAT, 0, &format) != FcResultMatch ||
        FcPatternGetString(fonts->fonts[k], FC_FOUNDRY, 0, &foundry) != FcResultMatch)
      continue;
    const QByteArray kind(reinterpret_cast<const char*>(format));
    if (kind == "TrueType" || kind == "CFF") chosen = QString::fromUtf8(reinterpret_cast<const char*>(foundry));
  }
  if (fonts != nullptr) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
#else
  Q_UNUSED(family);
#endif
  return chosen;
}

// The first of `families` that is installed, or the last one. Naming one
// installed family spares the font matcher a walk through the missing ones
// for every font made from it.
// (QFontDatabase::hasFamily would ask fontconfig to resolve each missing
// family as an alias, which costs more than the whole list of families.)
// Families offered by more than one foundry are listed as "Name [foundry]";
// of those, the foundry of TrueType or OpenType faces is named.
QString InstalledFamily(const QStringList& families) {
  static const QStringList listed = QFontDatabase::families();
  for (const QString& family : families) {
    bool installed = false;
    bool several_foundries = false;
    for (const QString& entry : listed) {
      if (entry == family) installed = true;
      if (entry.startsWith(family + QLatin1String(" ["))) installed = several_foundries = true;
    }
    if (!installed) continue;
    if (several_foundries) {
      const QString foundry = OutlineFoundry(family);
      const QString named = family + QLatin1String(" [") + foundry + QLatin1Char(']');
      if (!foundry.isEmpty() && listed.contains(named)) return named;
    }
    return family;
  }
  return families.last();
}

}  // namespace

QFont FormFont() {
  // Matching the families against the installed fonts is costly: once.
  static const QFont form = [] {
    QFont font(InstalledFamily(SansFamilies()));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kFormPixelSize);
    // DejaVu Sans, the last resort, is much wider than the others: its
    // condensed face keeps the space-padded captions within their rows.
    if (QFontInfo(font).family().startsWith(QLatin1String("DejaVu"))) font.setStretch(QFont::Condensed);
    return font;
  }();
  return form;
}

QFont TitleFont(int pixel_size) {
  static const QString family = InstalledFamily(SerifFamilies());
  QFont font(family);
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(pixel_size);
  font.setBold(true);
  return font;
}

TApplicationFontScope::TApplicationFontScope(const QFont& font) : previous_(QApplication::font()) {
  QApplication::setFont(font);
}

TApplicationFontScope::~TApplicationFontScope() { QApplication::setFont(previous_); }
