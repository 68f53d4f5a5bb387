// Any working copy through the print job, with every template and option,
// rendered to PDF.

#include "print/PdfOutput.h"
#include "job/PrintJob.h"

#include <QGuiApplication>

#include <cstdint>
#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t choice = data[0];
  PrintSettings settings;
  settings.templateIndex = choice % 9;
  settings.answers = AnswerOption((choice / 9) % 4);
  settings.practiceSquares = (choice / 36) % 2;
  settings.paper = Paper((choice / 72) % 4);
  settings.workingCopy = QByteArray(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
  PrintSurface surface;
  FixedPrinterDialog dialog;
  RecordingOutput output;
  const PrintJobResult result = RunPrintJob(settings, surface, dialog, output);
  if (result.ok == output.received.empty()) std::abort();  // all or nothing
  for (const Document& document : output.received)
    if (renderPdf(document).isEmpty()) std::abort();
  return 0;
}
