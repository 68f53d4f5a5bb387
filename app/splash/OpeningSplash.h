#pragma once
// The start splash "opening": the program's name, picture and version for
// half a second before the main window opens.

#include "app/splash/TimedSplash.h"

namespace quillet {

class OpeningSplash : public TimedSplash {
  Q_OBJECT

 public:
  static constexpr int kIntervalMs = 500;

  explicit OpeningSplash(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// Closes the start splash if it is still open (the main window's load does
// this first). Returns true when one was open.
bool closeOpeningSplash();

}  // namespace quillet
