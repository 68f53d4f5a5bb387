#include "app/preview/PreviewJob.h"

namespace quillet {

PreviewJobResult runPreviewJob(const PrintSettings& settings, PrintSurface printer) {
  FixedPrinterDialog dialog;
  RecordingOutput output;
  const PrintJobResult job = RunPrintJob(settings, printer, dialog, output);
  PreviewJobResult result;
  result.ok = job.ok;
  result.message = job.message;
  result.detail = job.detail;
  if (job.ok) result.documents = std::move(output.received);
  return result;
}

}  // namespace quillet
