#include "cli/FileJob.h"

#include "cli/CliMessages.h"
#include "cli/FindingMessages.h"
#include "data/FileNameBytes.h"
#include "data/KanjiDataFile.h"
#include "data/Shuffle.h"
#include "job/ComposeSheets.h"
#include "job/FindingsToTell.h"
#include "job/PrinterFontChoice.h"
#include "print/FontResolver.h"

namespace quillet {

bool loadExercise(const QString& dataFile, Exercise* exercise, QStringList* warnings, QString* error) {
  KanjiDataFile data;
  if (!readKanjiDataFile(dataFile, &data, error)) return false;  // the message names the file
  *exercise = Exercise::fromDataFile(data, dataFile);
  if (!exercise->unreadablePlaces().isEmpty() && warnings)
    *warnings << unreadablePlacesMessage(displayFileName(dataFile), exercise->unreadablePlaces());
  return true;
}

PrintRequest cliPrintRequest(const CliOptions& options) { return sheetPrintRequest(options); }

bool runFileJob(const CliOptions& options, const QString& dataFile, std::mt19937_64& rng, PrintOutput& output,
                QStringList* warnings, QString* error) {
  Exercise exercise;
  if (!loadExercise(dataFile, &exercise, warnings, error)) return false;
  ComposedSheets sheets = composeWithOptions(exercise, options, rng, displayFileName(dataFile));
  if (!sheets.ok) {
    *error = sheets.message;
    return false;
  }
  const Findings told = findingsToTell(sheets.findings);
  if (warnings) *warnings << findingMessages(dataFile, told);
  if (options.strict && !told.empty()) {
    *error = strictStopMessage(dataFile, int(told.size()));
    return false;
  }
  return output.deliver(sheets.documents, error);
}

QString fontOptionWarning(const CliOptions& options) {
  if (options.fontName.isEmpty()) return {};
  const QStringList printedIn = fallbackFamilies(printerFontNameFor(options.fontName));
  if (isSetAsideForText(options.fontName)) return strokeOrderFontWarning(options.fontName, printedIn.value(0));
  return fontStandInWarning(options.fontName, printedIn);
}

}  // namespace quillet
