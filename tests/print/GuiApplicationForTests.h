#pragma once
// Fonts need a GUI application object. The test programs link gtest's own
// main, so the tests that shape or paint text make one on first use.

#include <QGuiApplication>

namespace quillet::test {

inline void ensureGuiApplication() {
  if (QCoreApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "quillet_tests";
  static char* argv[] = {name, nullptr};
  // Kept until the process ends: fonts cached by the renderer must not
  // outlive the font database.
  new QGuiApplication(argc, argv);
}

}  // namespace quillet::test
