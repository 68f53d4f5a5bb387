// A term's worksheets in one call: 100 exercise files into one PDF.
// BM_QuilletPrint100Files times the whole program, as a teacher runs it
// (start, read, print, write); BM_Batch100Files the same work in process,
// without the program's start.

#include "cli/BatchJob.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

using namespace quillet;

namespace {

constexpr int kFiles = 100;

// CPU seconds used by finished child processes so far. On a shared machine
// the wall time depends on the other load; the program's own CPU time does not.
double childCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// 100 exercise files made from the bundled examples, one grade after another.
struct Term {
  QTemporaryDir dir;
  QStringList files;
  Term() {
    const char* examples[] = {"grade1-kanji.dat", "grade3-kanji.dat", "grade5-kanji.dat"};
    for (int i = 0; i < kFiles; ++i) {
      const QString file = dir.filePath(QStringLiteral("set%1.dat").arg(i + 1, 3, 10, QLatin1Char('0')));
      QFile::copy(QStringLiteral(QUILLET_SOURCE_DIR "/examples/") + QString::fromLatin1(examples[i % 3]), file);
      files << file;
    }
  }
  QString output() const { return dir.filePath(QStringLiteral("term.pdf")); }
};

void BM_QuilletPrint100Files(benchmark::State& state) {
  Term term;
  const QStringList args = QStringList{QStringLiteral("--template"), QStringLiteral("3"), QStringLiteral("-o"),
                                       term.output()} +
                           term.files;
  const double cpuBefore = childCpuSeconds();
  for (auto _ : state) {
    QProcess process;
    process.start(QStringLiteral(QUILLET_BINARY_DIR "/cli/quillet-print"), args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
      state.SkipWithError("quillet-print failed");
      break;
    }
  }
  state.counters["bytes"] = double(QFile(term.output()).size());
  state.counters["program_cpu_ms"] =
      benchmark::Counter((childCpuSeconds() - cpuBefore) * 1000 / double(state.iterations()));
}
BENCHMARK(BM_QuilletPrint100Files)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Batch100Files(benchmark::State& state) {
  Term term;
  CliOptions options;
  options.request.templateIndex = 3;
  options.dataFiles = term.files;
  options.outputPath = term.output();
  runBatch(options);  // warm: fonts loaded once
  for (auto _ : state) {
    if (!runBatch(options).ok) {
      state.SkipWithError("runBatch failed");
      break;
    }
  }
}
BENCHMARK(BM_Batch100Files)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
