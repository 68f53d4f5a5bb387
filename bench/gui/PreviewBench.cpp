// The live preview: from a change of a setting in the main window to the
// preview's pages repainted with the new job, for a three-page job shown at
// 100 %. The median of the single changes is reported as median_ms.

#include "app/mainwindow/MainWindow.h"
#include "app/preview/PageView.h"
#include "app/preview/PreviewWindow.h"
#include "app/browsing/FileList.h"
#include "SilentMessages.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace quillet;

namespace {

void BM_PreviewFollowsASettingChange(benchmark::State& state) {
  QTemporaryDir dir;
  QFile::copy(QStringLiteral(QUILLET_SOURCE_DIR "/examples/grade3-kanji.dat"), dir.filePath(QStringLiteral("grade3-kanji.dat")));
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  bench::SilentMessages messages;
  MainWindowServices services;
  services.messages = &messages;
  services.defaultPrinterName = [] { return QStringLiteral("Bench"); };
  {
    MainWindow window(services);
    window.load();
    window.show();
    window.findChild<FileList*>(QStringLiteral("File1"))->selectFile(QStringLiteral("grade3-kanji.dat"));
    // Three pages: the worksheet, the practice squares and the reading test.
    window.findChild<QCheckBox*>(QStringLiteral("Check1"))->setChecked(true);
    window.findChild<QRadioButton*>(QStringLiteral("Option3"))->setChecked(true);
    window.previewCommand();
    PreviewWindow* preview = window.previewWindow();
    PageView* view = preview->pageView();
    view->setZoomPercent(100);
    QApplication::processEvents();
    if (view->pages().size() != 3) state.SkipWithError("the job did not make three pages");

    QRadioButton* papers[] = {window.findChild<QRadioButton*>(QStringLiteral("Option7")),
                              window.findChild<QRadioButton*>(QStringLiteral("Option5"))};
    std::vector<double> times;
    int flip = 0;
    for (auto _ : state) {
      const auto start = std::chrono::steady_clock::now();
      papers[flip ^= 1]->setChecked(true);
      QApplication::processEvents();       // the job runs again and the pages are queued for painting
      view->viewport()->repaint();         // painted by now, at the latest
      times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    if (!times.empty()) state.counters["median_ms"] = times[times.size() / 2];
  }
  QDir::setCurrent(previous);
}
BENCHMARK(BM_PreviewFollowsASettingChange)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
