// quillet-print: prints exercise files as worksheet PDFs, with the same
// print job as the main window. Writes nothing beside the data file.

#include "cli/BatchJob.h"
#include "cli/CliMessages.h"
#include "cli/CliOptions.h"
#include "cli/OutputTarget.h"
#include "cli/OverflowWarning.h"
#include "cli/PrinterOptions.h"
#include "data/FileNameBytes.h"
#include "data/KanjiDataFile.h"
#include "data/Shuffle.h"
#include "print/FontResolver.h"
#include "print/PdfOutput.h"
#include "job/PrintJob.h"

#include <QCoreApplication>

#include <cstdio>

using namespace quillet;

namespace {

void printError(const QString& message) {
  std::fprintf(stderr, "quillet-print: %s\n", message.toLocal8Bit().constData());
}

// Qt's own notices (about the runtime folder, fonts, …) are not for the user
// of a command line tool; they show with QUILLET_DEBUG set.
void quietMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg || qEnvironmentVariableIsSet("QUILLET_DEBUG"))
    std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// The arguments with their bytes kept: a file name in Shift_JIS bytes must
// reach open() as it was typed (see data/FileNameBytes.h).
QStringList argumentsOf(int argc, char** argv) {
  QStringList arguments;
  for (int i = 1; i < argc; ++i) arguments << decodeFileName(argv[i]);
  return arguments;
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(quietMessageHandler);
  QCoreApplication app(argc, argv);

  QString error;
  const std::optional<CliOptions> parsed = parseCliOptions(argumentsOf(argc, argv), &error);
  if (!parsed) {
    printError(error + QStringLiteral("（使い方は --help）"));
    return 1;
  }
  CliOptions options = *parsed;
  if (options.help || options.version) {
    std::fputs((options.help ? cliUsage() : cliVersion() + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    return 0;
  }

  // Several files, or one PDF per file, go through the batch.
  if (options.dataFiles.size() > 1 || options.each) {
    const BatchResult batch = runBatch(options);
    if (!batch.ok) {
      printError(batch.message);
      return 1;
    }
    for (const QString& file : batch.written) std::printf("%s\n", encodeFileName(file).constData());
    return 0;
  }

  KanjiDataFile data;
  if (!readKanjiDataFile(options.dataFile, &data, &error)) {
    printError(error);
    return 1;
  }
  QList<UnreadablePlace> places;
  data.displayText(&places);
  if (!places.isEmpty()) printError(unreadablePlacesMessage(displayFileName(options.dataFile), places));
  if (options.seed) seedShuffleGenerator(*options.seed);
  if (options.shuffle) {
    if (data.lines.size() < kLinesPerSheet) {
      printError(shuffleNeedsLinesMessage(options.dataFile, int(data.lines.size())));
      return 1;
    }
    data.lines = reorderedLines(data.lines, randomQuestionOrder(shuffleGenerator()));
  }

  PrintSettings settings = options.settings;
  settings.workingCopy = data.workingCopyBytes();
  PrintSurface surface;
  if (!options.fontName.isEmpty()) {
    // What the font command does: the surface and the dialog hold the same name.
    surface.FontName = options.fontName;
    settings.chosenFontName = options.fontName;
    const QString standIn = fontStandInWarning(options.fontName, fallbackFamilies(options.fontName));
    if (!standIn.isEmpty()) printError(standIn);
  }
  FixedPrinterDialog dialog(options.copies, options.orientation);
  CliOutput output(options);
  if (PdfFileOutput* pdf = output.pdfOutput()) protectUserFiles(*pdf, options.dataFile);
  OverflowWarningOutput checked(output.output());
  const PrintJobResult result = RunPrintJob(settings, surface, dialog, checked);
  if (!result.ok) {
    printError(result.missingLine > 0
                   ? missingLinesMessage(options.dataFile, int(data.lines.size()), result.missingLine)
                   : result.detail);
    return 1;
  }
  // What was delivered, unless the PDF itself went to standard output.
  if (!writesToStandardOutput(options.outputPath)) {
    for (const QString& line : output.delivered()) std::printf("%s\n", encodeFileName(line).constData());
  }
  return 0;
}
