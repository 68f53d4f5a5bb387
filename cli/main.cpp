// quillet-print: prints exercise files as worksheet PDFs, with the same
// print job as the main window. Writes nothing beside the data file.

#include "cli/BatchJob.h"
#include "cli/CliOptions.h"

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
  if (options.help || options.version) {
    std::fputs((options.help ? cliUsage() : cliVersion() + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    return 0;
  }

  const BatchResult result = runBatch(options);
  if (!result.ok) {
    printError(result.message);
    return 1;
  }
  for (const QString& file : result.written) std::printf("%s\n", file.toLocal8Bit().constData());
  return 0;
}
