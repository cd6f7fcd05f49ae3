#pragma once
// Ends a start-up measurement at the first paint of a window: prints the time
// since the runner spawned the process (the runner passes its CLOCK_MONOTONIC
// reading in STARTUP_SPAWN_NS) and quits the event loop.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>

class TFirstPaintProbe : public QObject {
public:
  using QObject::QObject;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // Quit once this paint has been delivered.
      QTimer::singleShot(0, [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        const char* spawn = std::getenv("STARTUP_SPAWN_NS");
        const long long now_ns = static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
        const long long spawn_ns = spawn != nullptr ? std::atoll(spawn) : now_ns;
        std::printf("first_paint_ns %lld\n", now_ns - spawn_ns);
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

private:
  bool seen_ = false;
};
