// How long the print side takes: drawing a worksheet job on the surface and
// rendering it to PDF in memory.

#include "print/PdfOutput.h"
#include "job/PrintJob.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

using namespace quillet;

namespace {

QByteArray benchWorkingCopy() {
  QByteArray out;
  const char* lines[] = {"\x8e\x4f\x94\x4e\x90\xb6", "\x91\xe6\x82\x50\x89\xf1", ""};
  for (const char* l : lines) out += QByteArray(l) + "\r\n";
  for (int i = 0; i < 20; ++i) out += QByteArray("\x8a\xbf\x8e\x9a\x82\xf0\x8f\x91\x82\xad\x81\x42") + "\r\n";
  return out + "\r\n";
}

Document drawJob(int templateIndex, AnswerOption answers, bool practice) {
  PrintSettings settings;
  settings.templateIndex = templateIndex;
  settings.answers = answers;
  settings.practiceSquares = practice;
  settings.workingCopy = benchWorkingCopy();
  PrintSurface surface;
  FixedPrinterDialog dialog;
  RecordingOutput output;
  RunPrintJob(settings, surface, dialog, output);
  return output.received.front();
}

void BM_DrawJob(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(drawJob(int(state.range(0)), AnswerOption::None, false));
}
BENCHMARK(BM_DrawJob)->DenseRange(0, 8);

// Per page: render a worksheet page of each template to PDF in memory.
void BM_RenderWorksheetPdf(benchmark::State& state) {
  const Document document = drawJob(int(state.range(0)), AnswerOption::None, false);
  renderPdf(document);  // warm: fonts loaded and shaped once
  for (auto _ : state) benchmark::DoNotOptimize(renderPdf(document));
  state.counters["bytes"] = double(renderPdf(document).size());
}
BENCHMARK(BM_RenderWorksheetPdf)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

namespace {

// A megabyte-long title: the renderer stops at the page's end, so this
// costs about what a normal page does.
void BM_RenderMegabyteLine(benchmark::State& state) {
  PrintSettings settings;
  settings.workingCopy = QByteArray(1000000, 'A') + "\r\n" + benchWorkingCopy();
  PrintSurface surface;
  FixedPrinterDialog dialog;
  RecordingOutput output;
  RunPrintJob(settings, surface, dialog, output);
  const Document document = output.received.front();
  renderPdf(document);
  for (auto _ : state) benchmark::DoNotOptimize(renderPdf(document));
}
BENCHMARK(BM_RenderMegabyteLine)->Unit(benchmark::kMillisecond);

}  // namespace
