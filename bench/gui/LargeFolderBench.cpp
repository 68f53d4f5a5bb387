// How the browsing lists cope with a folder of 100,000 data files: listing
// the names, showing them in the file list, and the longest time the main
// window stops answering while its lists open the folder.

#include "app/mainwindow/MainWindow.h"
#include "app/browsing/FileList.h"
#include "app/browsing/FolderTree.h"
#include "SilentMessages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using namespace quillet;

namespace {

constexpr int kFiles = 100000;

// One folder of kFiles exercise files (and a few subfolders), made once.
const QString& largeFolder() {
  static std::unique_ptr<QTemporaryDir> dir = [] {
    auto made = std::make_unique<QTemporaryDir>();
    for (int i = 0; i < kFiles; ++i) {
      QFile file(made->filePath(QStringLiteral("exercise-%1.dat").arg(i, 6, 10, QLatin1Char('0'))));
      if (!file.open(QIODevice::WriteOnly)) std::abort();
    }
    for (int i = 0; i < 5; ++i) QDir(made->path()).mkdir(QStringLiteral("grade%1").arg(i + 1));
    return made;
  }();
  static const QString path = dir->path();
  return path;
}

void BM_ListLargeFolder(benchmark::State& state) {
  const QString& folder = largeFolder();
  for (auto _ : state) {
    const QStringList names = matchingFileNames(folder, QStringLiteral("*.dat;*.txt"));
    if (names.size() != kFiles) state.SkipWithError("wrong count");
    benchmark::DoNotOptimize(names);
  }
}
BENCHMARK(BM_ListLargeFolder)->Unit(benchmark::kMillisecond);

void BM_FileListShowsLargeFolder(benchmark::State& state) {
  const QString& folder = largeFolder();
  FileList list;
  list.setPattern(QStringLiteral("*.dat;*.txt"));
  list.resize(161, 174);
  list.show();
  for (auto _ : state) {
    list.setPath(folder);
    list.repaint();
    state.PauseTiming();
    list.setPath(QString());
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FileListShowsLargeFolder)->Unit(benchmark::kMillisecond);

// The main window opens the large folder in its folder tree, which lists it
// in the file list as well; the event loop then runs on for a while. The
// counter is the longest time the window did not answer: the opening
// itself, or the longest pause between two 5-ms ticks of a timer after it.
void BM_MainWindowOpensLargeFolder(benchmark::State& state) {
  const QString& folder = largeFolder();
  bench::SilentMessages messages;
  MainWindowServices services;
  services.messages = &messages;
  services.defaultPrinterName = [] { return QStringLiteral("bench"); };
  double longestStallMs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    QDir::setCurrent(QDir::tempPath());
    MainWindow window(services);
    window.load();
    window.show();
    QApplication::processEvents();
    auto* tree = window.findChild<FolderTree*>(QStringLiteral("Dir1"));
    state.ResumeTiming();

    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer tick;
    tick.setInterval(5);
    QObject::connect(&tick, &QTimer::timeout, [&] {
      const qint64 now = clock.elapsed();
      longest = std::max(longest, now - last);
      last = now;
    });
    tick.start();
    tree->setPath(folder);  // the selection handler lists the folder too
    longest = std::max(longest, clock.elapsed());
    last = clock.elapsed();
    QEventLoop settle;  // anything the window still does afterwards
    QTimer::singleShot(1500, &settle, &QEventLoop::quit);
    settle.exec();
    longestStallMs = std::max(longestStallMs, double(longest));
  }
  state.counters["longest_stall_ms"] = longestStallMs;
}
BENCHMARK(BM_MainWindowOpensLargeFolder)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
