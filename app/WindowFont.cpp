#include "app/WindowFont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QStringList>
#include <QWidget>

namespace {

// The form's pixel sizes.
constexpr int kFormPixelSize = 13;

// Families in order of preference: the original, then families of close
// metrics (Arial/Helvetica widths for MS Sans Serif, Times widths for Times
// New Roman), then DejaVu, present on every Debian desktop. All carry Cyrillic.
const QStringList& SansFamilies() {
  static const QStringList families{"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arimo",
                                    "Nimbus Sans",   "Arial",                "DejaVu Sans"};
  return families;
}

const QStringList& SerifFamilies() {
  static const QStringList families{"Times New Roman", "Liberation Serif", "Tinos", "Nimbus Roman",
                                    "DejaVu Serif"};
  return families;
}

// The first of `families` that is installed, or the last one. Naming one
// installed family spares the font matcher a walk through the missing ones
// for every font made from it.
// (QFontDatabase::hasFamily would ask fontconfig to resolve each missing
// family as an alias, which costs more than the whole list of families.)
// Families offered by more than one foundry are listed as "Name [foundry]".
QString InstalledFamily(const QStringList& families) {
  static const QStringList installed = [] {
    QStringList names;
    for (const QString& listed : QFontDatabase::families()) names.append(listed.section(QLatin1String(" ["), 0, 0));
    return names;
  }();
  for (const QString& family : families)
    if (installed.contains(family)) return family;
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

void FitLabelsToText(QWidget* form) {
  for (QLabel* label : form->findChildren<QLabel*>()) {
    if (label->wordWrap())
      label->resize(label->width(), qMax(label->height(), label->heightForWidth(label->width())));
    else
      label->resize(label->sizeHint());
  }
}
