// quillet-set: work on whole exercise sets. `check` lists the kanji a class
// has not learned that carry no ruby; `ruby` writes a new set with ruby
// suggested for them; `make` writes a new set of word drills from chosen
// kanji; `retest` one of the items a class missed.

#include "cli/set/SetCommands.h"
#include "cli/set/SetOptions.h"
#include "cli/ProgramStart.h"
#include "data/FileNameBytes.h"

#include <QCoreApplication>

#include <cstdio>

using namespace quillet;

namespace {

void printError(const QString& message) { printProgramError("quillet-set", message); }

}  // namespace

int main(int argc, char** argv) {
  installQuietMessageHandler();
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
