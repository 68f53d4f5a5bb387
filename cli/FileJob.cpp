#include "cli/FileJob.h"

#include "cli/CliMessages.h"
#include "cli/FindingMessages.h"
#include "data/FileNameBytes.h"
#include "data/KanjiDataFile.h"
#include "data/Shuffle.h"
#include "job/ComposeSheets.h"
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

bool runFileJob(const CliOptions& options, const QString& dataFile, std::mt19937_64& rng, PrintOutput& output,
                QStringList* warnings, QString* error) {
  Exercise exercise;
  if (!loadExercise(dataFile, &exercise, warnings, error)) return false;
  ComposedSheets sheets = composeWithOptions(exercise, options, rng, displayFileName(dataFile));
  if (!sheets.ok) {
    *error = sheets.message;
    return false;
  }
  if (warnings) *warnings << findingMessages(dataFile, sheets.findings);
  if (options.strict && !sheets.findings.empty()) {
    *error = strictStopMessage(dataFile, int(sheets.findings.size()));
    return false;
  }
  return output.deliver(sheets.documents, error);
}

QString fontOptionWarning(const CliOptions& options) {
  if (options.fontName.isEmpty()) return {};
  return fontStandInWarning(options.fontName, fallbackFamilies(options.fontName));
}

}  // namespace quillet
