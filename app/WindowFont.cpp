#include "app/WindowFont.h"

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

}  // namespace

QFont FormFont() {
  QFont font;
  font.setFamilies(SansFamilies());
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(kFormPixelSize);
  // DejaVu Sans, the last resort, is much wider than the others: its
  // condensed face keeps the space-padded captions within their rows.
  if (QFontInfo(font).family().startsWith(QLatin1String("DejaVu"))) font.setStretch(QFont::Condensed);
  return font;
}

QFont TitleFont(int pixel_size) {
  QFont font;
  font.setFamilies(SerifFamilies());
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
