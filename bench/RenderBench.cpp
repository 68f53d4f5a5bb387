// How long the print side takes: drawing a worksheet job on the surface,
// rendering it to PDF in memory, and drawing a page for the screen.

#include "print/PageRaster.h"
#include "print/PdfOutput.h"
#include "job/ComposeSheets.h"

#include <benchmark/benchmark.h>

#include <vector>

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
  PrintRequest request;
  request.templateIndex = templateIndex;
  request.answers = answers;
  request.practiceSquares = practice;
  return composeSheets(Exercise::fromBytes(benchWorkingCopy()), request).documents.front();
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

// Template 3 with the practice squares and the reading test: three pages.
// Less the one-page figure, this is what further pages cost.
void BM_RenderThreePagePdf(benchmark::State& state) {
  const Document document = drawJob(3, AnswerOption::ReadingTest, true);
  renderPdf(document);
  for (auto _ : state) benchmark::DoNotOptimize(renderPdf(document));
  state.counters["pages"] = double(document.pages.size());
  state.counters["bytes"] = double(renderPdf(document).size());
}
BENCHMARK(BM_RenderThreePagePdf)->Unit(benchmark::kMillisecond);

// A worksheet page for the screen: A4 at 96 dpi, turned as read.
void BM_RenderWorksheetImage96Dpi(benchmark::State& state) {
  const Document document = drawJob(int(state.range(0)), AnswerOption::None, false);
  const PixelSize size = sheetPixelSize(Paper::A4, 96, true);
  std::vector<unsigned char> pixels(size_t(size.width) * size_t(size.height) * 4);
  for (auto _ : state) {
    renderPageToBuffer(pixels.data(), size.width, size.height, size.width * 4, document.pages.front(), Paper::A4, 96,
                       true);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_RenderWorksheetImage96Dpi)->Arg(0)->Arg(3)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

namespace {

// A megabyte-long title: the renderer stops at the page's end, so this
// costs about what a normal page does.
void BM_RenderMegabyteLine(benchmark::State& state) {
  const Document document =
      composeSheets(Exercise::fromBytes(QByteArray(1000000, 'A') + "\r\n" + benchWorkingCopy()), PrintRequest())
          .documents.front();
  renderPdf(document);
  for (auto _ : state) benchmark::DoNotOptimize(renderPdf(document));
}
BENCHMARK(BM_RenderMegabyteLine)->Unit(benchmark::kMillisecond);

}  // namespace
