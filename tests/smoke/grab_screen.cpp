// Saves the X screen (or one window of it) as a PNG file, so that what the
// real-X test saw can be looked at afterwards.
// Usage: grab_screen OUT.png [WINDOW_ID]

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: grab_screen OUT.png [WINDOW_ID]\n");
    return 2;
  }
  QGuiApplication application(argc, argv);
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) {
    std::fprintf(stderr, "grab_screen: no screen\n");
    return 1;
  }
  const WId window = argc > 2 ? static_cast<WId>(std::strtoull(argv[2], nullptr, 0)) : 0;
  if (!screen->grabWindow(window).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "grab_screen: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
