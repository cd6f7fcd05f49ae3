#include "app/WindowPlacement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {

// Moves the window so that its frame's centre lands on `centre`, keeping the
// title bar on the screen. A window's position is that of its frame.
void PlaceFrameCentre(QWidget* window, QPoint centre, const QRect& screen) {
  const QRect frame = window->frameGeometry();
  QPoint top_left = centre - QPoint(frame.width() / 2, frame.height() / 2);
  top_left.setX(qMax(screen.left(), qMin(top_left.x(), screen.right() - frame.width() + 1)));
  top_left.setY(qMax(screen.top(), qMin(top_left.y(), screen.bottom() - frame.height() + 1)));
  window->move(top_left);
}

QRect AvailableArea(const QWidget* window) {
  const QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

void CentreOnScreen(QWidget* window) {
  const QRect area = AvailableArea(window);
  if (area.isEmpty()) return;
  PlaceFrameCentre(window, area.center(), area);
}

void CentreOver(QWidget* window, const QWidget* over) {
  if (over == nullptr || !over->isVisible()) {
    CentreOnScreen(window);
    return;
  }
  const QRect area = AvailableArea(over);
  if (area.isEmpty()) return;
  PlaceFrameCentre(window, over->frameGeometry().center(), area);
}
