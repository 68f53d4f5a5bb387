// quillet-set: work on whole exercise sets. `check` lists the kanji a class
// has not learned that carry no ruby; `ruby` writes a new set with ruby
// suggested for them; `make` writes a new set of word drills from chosen
// kanji; `retest` one of the items a class missed.

#include "cli/set/SetCommands.h"
#include "cli/set/SetOptions.h"
#include "data/FileNameBytes.h"

#include <QCoreApplication>

#include <cstdio>

using namespace quillet;

namespace {

void printError(const QString& message) {
  std::fprintf(stderr, "quillet-set: %s\n", message.toLocal8Bit().constData());
}

// Qt's own notices are not for the user of a command line tool; they show
// with QUILLET_DEBUG set.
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
  const std::optional<SetOptions> options = parseSetOptions(argumentsOf(argc, argv), &error);
  if (!options) {
    printError(error + QStringLiteral("（使い方は --help）"));
    return 2;
  }
  if (options->help || options->version) {
    std::fputs((options->help ? setUsage() : setVersion() + u'\n').toLocal8Bit().constData(), stdout);
    return 0;
  }
  SetRunResult result;
  switch (options->command) {
    case SetOptions::Check: result = runSetCheck(*options); break;
    case SetOptions::Ruby: result = runSetRuby(*options); break;
    case SetOptions::Make: result = runSetMake(*options); break;
    case SetOptions::Retest: result = runSetRetest(*options); break;
  }
  for (const QString& line : result.out) std::printf("%s\n", line.toLocal8Bit().constData());
  for (const QString& line : result.err) printError(line);
  return result.exitCode;
}
