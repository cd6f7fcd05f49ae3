#pragma once
// The fonts of the program's windows.
//
// The windows were laid out in pixels for "MS Sans Serif" 13 px and, for the
// titles, "Times New Roman". Where those families are missing (Linux), the
// nearest installed ones of similar width take their place, so that no
// caption outgrows the space the layout gives it. The forms give every label
// the size its text takes in these fonts, as the auto-sized labels of the
// original layout had: nothing is measured at start-up.

#include <QFont>

// "MS Sans Serif" 13 px, the font of every control that names no other.
QFont FormFont();

// "Times New Roman" bold at `pixel_size`, for the panels' titles.
QFont TitleFont(int pixel_size);

// Makes `font` the application's font while it lives, and puts the previous
// one back after.
class TApplicationFontScope {
public:
  explicit TApplicationFontScope(const QFont& font);
  ~TApplicationFontScope();
  TApplicationFontScope(const TApplicationFontScope&) = delete;
  TApplicationFontScope& operator=(const TApplicationFontScope&) = delete;

private:
  QFont previous_;
};
