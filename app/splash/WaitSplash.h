#pragma once
// The wait splash "matsu": a small notice shown while the main window is
// opened afresh after the data editor's return.

#include "app/splash/TimedSplash.h"

namespace quillet {

class WaitSplash : public TimedSplash {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 700;

  explicit WaitSplash(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace quillet
