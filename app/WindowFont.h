#pragma once
// The fonts of the program's windows.
//
// The windows were laid out in pixels for "MS Sans Serif" 13 px and, for the
// titles, "Times New Roman". Where those families are missing (Linux), the
// nearest installed ones of similar width take their place, so that no
// caption outgrows the space the layout gives it.

#include <QFont>

class QWidget;

// "MS Sans Serif" 13 px, the font of every control that names no other.
QFont FormFont();

// "Times New Roman" bold at `pixel_size`, for the panels' titles.
QFont TitleFont(int pixel_size);

// Sizes every label of `form` to its text in its own font, as the form's
// auto-sized labels were: a label that does not wrap takes the width and
// height of its text, a word-wrapped one keeps its width and grows as tall
// as its lines need.
void FitLabelsToText(QWidget* form);
