#pragma once
// The print command: printer dialog, working copy, font rule, the worksheet,
// the extra pages and the answers, and the hand-over of the documents.

#include "print/PrintOutput.h"
#include "job/PrintSettings.h"
#include "print/PrintSurface.h"

#include <QString>

namespace quillet {

// The one message of every failed job.
QString printJobFailedMessage();

inline constexpr char kDefaultPrintFont[] = "@ＭＳゴシック";

struct PrintJobResult {
  bool ok = false;
  QString message;  // printJobFailedMessage() on failure
  QString detail;   // what went wrong, for a log or the command line
};

// Runs one job. Nothing reaches the output unless every page of every
// document was drawn; on failure the surface's text colour is restored.
PrintJobResult RunPrintJob(const PrintSettings& settings, PrintSurface& surface,
                           PrinterDialog& dialog, PrintOutput& output);

// The font rule: keep the chosen font while the surface still reports it,
// otherwise fall back to "@ＭＳゴシック".
void SelectPrintFont(PrintSurface& surface, const QString& chosenFontName);

}  // namespace quillet
