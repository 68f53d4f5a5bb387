// From the end of the start splash to a main window on the screen: the
// window is built, its load runs (printer name, template list, lists at the
// current folder), and it is shown and painted once.

#include "app/mainwindow/MainWindow.h"
#include "SilentMessages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>

using namespace quillet;

namespace {

void BM_MainWindowShown(benchmark::State& state) {
  bench::SilentMessages messages;
  MainWindowServices services;
  services.messages = &messages;
  QDir::setCurrent(QStringLiteral(QUILLET_SOURCE_DIR "/examples"));
  for (auto _ : state) {
    MainWindow window(services);
    window.load();
    window.show();
    window.repaint();
    QApplication::processEvents();
  }
}
BENCHMARK(BM_MainWindowShown)->Unit(benchmark::kMillisecond);

}  // namespace
