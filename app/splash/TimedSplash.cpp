#include "app/splash/TimedSplash.h"

namespace quillet {

TimedSplash::TimedSplash(int intervalMs, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
  // A splash may be the program's only window (the wait splash is): closing
  // the main window then must not end the program. Qt leaves splash screens
  // out of that count unless told.
  setAttribute(Qt::WA_QuitOnClose, true);
  timer_.setInterval(intervalMs);
  timer_.setSingleShot(true);
  // A coarse timer may tick up to 5 % early; the splash stays its full time.
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, &TimedSplash::tick);
}

void TimedSplash::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The interval counts from the moment the splash is on the screen.
  timer_.start();
}

void TimedSplash::hideEvent(QHideEvent* event) {
  // A splash closed before its tick (the main window closes the start
  // splash) must not open anything later.
  timer_.stop();
  QWidget::hideEvent(event);
}

void TimedSplash::tick() {
  close();
  Q_EMIT expired();
}

}  // namespace quillet
