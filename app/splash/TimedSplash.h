#pragma once
// A borderless window that closes itself on its timer's first tick and then
// reports that it expired, so that the next window can be opened.

#include <QTimer>
#include <QWidget>

namespace quillet {

class TimedSplash : public QWidget {
  Q_OBJECT

 public:
  TimedSplash(int intervalMs, QWidget* parent = nullptr);

  int interval() const { return timer_.interval(); }

 Q_SIGNALS:
  // The timer ticked: the splash has closed itself. Not sent when the splash
  // was closed otherwise before the tick.
  void expired();

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void tick();

  QTimer timer_;
};

}  // namespace quillet
