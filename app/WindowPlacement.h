#pragma once
// Where the program's windows appear when shown.

class QWidget;

// Centres `window` (its frame) on the available area of its screen.
void CentreOnScreen(QWidget* window);

// Centres `window` over `over`; on the screen when `over` is null or hidden.
void CentreOver(QWidget* window, const QWidget* over);
