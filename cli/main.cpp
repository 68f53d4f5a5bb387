// quillet-print: prints an exercise file as worksheet PDFs, with the same
// print job as the main window. Writes nothing beside the data file.

#include "cli/CliOptions.h"
#include "cli/OverflowWarning.h"
#include "data/KanjiDataFile.h"
#include "data/Shuffle.h"
#include "print/PdfOutput.h"
#include "job/PrintJob.h"

#include <QGuiApplication>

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

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(quietMessageHandler);
  // Fonts need a GUI application object, but never a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);

  QString error;
  const std::optional<CliOptions> parsed = parseCliOptions(app.arguments().mid(1), &error);
  if (!parsed) {
    printError(error + QStringLiteral(" (see --help)"));
    return 1;
  }
  CliOptions options = *parsed;
  if (options.help) {
    std::fputs(cliUsage().toLocal8Bit().constData(), stdout);
    return 0;
  }

  KanjiDataFile data;
  if (!readKanjiDataFile(options.dataFile, &data, &error)) {
    printError(error);
    return 1;
  }
  if (options.shuffle) {
    if (data.lines.size() < kLinesPerSheet) {
      printError(QStringLiteral("並べ替えるデータが読み込まれていません。 (%1 has %2 lines; 23 are needed)")
                     .arg(options.dataFile)
                     .arg(data.lines.size()));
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
  }
  FixedPrinterDialog dialog(options.copies, options.orientation);
  PdfFileOutput output(options.outputPath);
  OverflowWarningOutput checked(output);
  const PrintJobResult result = RunPrintJob(settings, surface, dialog, checked);
  if (!result.ok) {
    printError(result.message + (result.detail.isEmpty() ? QString() : QStringLiteral(" (") + result.detail + QStringLiteral(")")));
    return 1;
  }
  for (const QString& file : output.writtenFiles())
    std::printf("%s\n", file.toLocal8Bit().constData());
  return 0;
}
