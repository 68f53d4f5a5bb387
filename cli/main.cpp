// quillet-print: prints exercise files as worksheet PDFs, with the same
// print job as the main window. Writes nothing beside the data file.

#include "cli/BatchJob.h"
#include "cli/CliOptions.h"
#include "cli/CliOutput.h"
#include "cli/FileJob.h"
#include "cli/OutputTarget.h"
#include "cli/ProgramStart.h"
#include "cli/TermTestJob.h"
#include "data/FileNameBytes.h"
#include "data/Shuffle.h"
#include "print/PdfOutput.h"

#include <QCoreApplication>

#include <cstdio>
#include <optional>

using namespace quillet;

namespace {

void printError(const QString& message) { printProgramError("quillet-print", message); }

// The term test: one PDF of the test and one of its answers (or the
// printer), and the plan when asked for.
int runTermTest(const CliOptions& options) {
  const bool plansOnly = options.outputPath.isEmpty() && !options.printer;
  std::optional<CliOutput> output;
  if (!plansOnly) output.emplace(options);
  if (PdfFileOutput* pdf = output ? output->pdfOutput() : nullptr) {
    for (const QString& dataFile : options.dataFiles) protectUserFiles(*pdf, dataFileOfSource(dataFile));
    if (!options.termTest.planPath.isEmpty()) pdf->protect(options.termTest.planPath);
    if (!options.termTest.savePlan.isEmpty()) pdf->protect(options.termTest.savePlan);
    applyForceOption(*pdf, options.force);
  }
  QStringList warnings;
  QString error;
  const bool made = runTermTestJob(options, output ? &output->output() : nullptr, &warnings, &error);
  for (const QString& warning : warnings) printError(warning);
  if (!made) {
    printError(error);
    return 1;
  }
  if (output && !writesToStandardOutput(options.outputPath))
    for (const QString& line : output->delivered()) std::printf("%s\n", encodeFileName(line).constData());
  if (!options.termTest.savePlan.isEmpty()) std::printf("%s\n", encodeFileName(options.termTest.savePlan).constData());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  installQuietMessageHandler();
  QCoreApplication app(argc, argv);

  QString error;
  const std::optional<CliOptions> parsed = parseCliOptions(argumentsOf(argc, argv), &error);
  if (!parsed) {
    printError(error + QStringLiteral("（使い方は --help）"));
    return 1;
  }
  CliOptions options = *parsed;
  if (!options.termTest.planPath.isEmpty() && !options.help && !options.version) {
    // A plan stands for its sets and options; the command line's own come after and win.
    const std::optional<QStringList> planned = argumentsOfPlan(argumentsOf(argc, argv), options, &error);
    const std::optional<CliOptions> replanned = planned ? parseCliOptions(*planned, &error) : std::nullopt;
    if (!replanned) {
      printError(planned ? QStringLiteral("「%1」: %2").arg(options.termTest.planPath, error) : error);
      return 1;
    }
    const QString planPath = options.termTest.planPath;
    options = *replanned;
    options.termTest.planPath = planPath;
  }
  if (options.help || options.version) {
    std::fputs((options.help ? cliUsage() : cliVersion() + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
    return 0;
  }

  if (const QString warning = fontOptionWarning(options); !warning.isEmpty()) printError(warning);

  if (options.termTest.on) return runTermTest(options);

  // Several files, or one PDF per file, go through the batch.
  if (options.dataFiles.size() > 1 || options.each) {
    const BatchResult batch = runBatch(options);
    for (const QString& warning : batch.warnings) printError(warning);
    if (!batch.ok) {
      printError(batch.message);
      return 1;
    }
    for (const QString& file : batch.written) std::printf("%s\n", encodeFileName(file).constData());
    return 0;
  }

  if (options.seed) seedShuffleGenerator(*options.seed);  // as the batch does
  CliOutput output(options);
  if (PdfFileOutput* pdf = output.pdfOutput()) {
    protectUserFiles(*pdf, options.dataFile);
    applyForceOption(*pdf, options.force);
  }
  if (PngFileOutput* png = output.pngOutput()) {
    protectUserFiles(png->writer(), options.dataFile);
    applyForceOption(png->writer(), options.force);
  }
  QStringList warnings;
  const bool printed = runFileJob(options, options.dataFile, shuffleGenerator(), output.output(), &warnings, &error);
  for (const QString& warning : warnings) printError(warning);
  if (!printed) {
    printError(error);
    return 1;
  }
  // What was delivered, unless the PDF itself went to standard output.
  if (!writesToStandardOutput(options.outputPath)) {
    for (const QString& line : output.delivered()) std::printf("%s\n", encodeFileName(line).constData());
  }
  return 0;
}
