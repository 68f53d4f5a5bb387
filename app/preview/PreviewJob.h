#pragma once
// The print job as the preview runs it: the very job of the print button,
// with the window's settings, but confirmed without a printer dialog and
// kept in memory instead of printed.

#include "job/PrintJob.h"

#include <vector>

namespace quillet {

struct PreviewJobResult {
  bool ok = false;
  std::vector<Document> documents;
  QString message;  // the job's own failure message
  QString detail;   // what went wrong
};

// Runs the job on a copy of the printer's state, so that looking at a sheet
// changes nothing of what the next print will do.
PreviewJobResult runPreviewJob(const PrintSettings& settings, PrintSurface printer);

}  // namespace quillet
