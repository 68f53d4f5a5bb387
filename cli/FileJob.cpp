#include "cli/FileJob.h"

#include "cli/CliMessages.h"
#include "data/FileNameBytes.h"
#include "data/KanjiDataFile.h"
#include "data/Shuffle.h"
#include "job/PrintJob.h"
#include "print/FontResolver.h"

namespace quillet {

bool runFileJob(const CliOptions& options, const QString& dataFile, std::mt19937_64& rng, PrintOutput& output,
                QStringList* warnings, QString* error) {
  KanjiDataFile data;
  if (!readKanjiDataFile(dataFile, &data, error)) return false;  // the message names the file
  QList<UnreadablePlace> places;
  data.displayText(&places);
  if (!places.isEmpty() && warnings) *warnings << unreadablePlacesMessage(displayFileName(dataFile), places);
  if (options.shuffle) {
    if (data.lines.size() < kLinesPerSheet) {
      *error = shuffleNeedsLinesMessage(dataFile, int(data.lines.size()));
      return false;
    }
    data.lines = reorderedLines(data.lines, randomQuestionOrder(rng));
  }

  PrintSettings settings = options.settings;
  settings.workingCopy = data.workingCopyBytes();
  PrintSurface surface;
  if (!options.fontName.isEmpty()) {
    // What the font command does: the surface and the dialog hold the same name.
    surface.FontName = options.fontName;
    settings.chosenFontName = options.fontName;
  }
  FixedPrinterDialog dialog(options.copies, options.orientation);
  const PrintJobResult result = RunPrintJob(settings, surface, dialog, output);
  if (result.ok) return true;
  // The job's own message speaks of a cancel button; the command line says
  // what is wrong with the user's file, or what the output answered.
  if (result.missingLine > 0)
    *error = missingLinesMessage(dataFile, int(data.lines.size()), result.missingLine);
  else
    *error = result.detail.isEmpty() ? result.message : result.detail;
  return false;
}

QString fontOptionWarning(const CliOptions& options) {
  if (options.fontName.isEmpty()) return {};
  return fontStandInWarning(options.fontName, fallbackFamilies(options.fontName));
}

}  // namespace quillet
