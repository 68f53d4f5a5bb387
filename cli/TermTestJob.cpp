#include "cli/TermTestJob.h"

#include "cli/FileJob.h"
#include "cli/FindingMessages.h"
#include "data/FileNameBytes.h"
#include "data/TermTestPlan.h"
#include "job/ComposeTermTest.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace quillet {
namespace {

QString inPlan(const QString& planPath, const QString& message) {
  return planPath.isEmpty() ? message : QStringLiteral("「%1」: %2").arg(displayFileName(planPath), message);
}

bool loadSets(const CliOptions& options, std::vector<ChosenSet>* sets, std::vector<TermTestSource>* sources,
              QStringList* warnings, QString* error) {
  for (const QString& argument : options.dataFiles) {
    const std::optional<TermTestSource> source = parseTermTestSource(argument, error);
    if (!source) return false;
    ChosenSet set;
    if (!loadExercise(source->path, &set.exercise, warnings, error)) return false;
    set.items = source->items;
    sets->push_back(std::move(set));
    sources->push_back(*source);
  }
  return true;
}

// The long options that make the same test again.
QStringList planOptions(const CliOptions& options) {
  QStringList lines{QStringLiteral("--paper ") + paperName(options.request.paper)};
  if (options.termTest.variants > 1) lines << QStringLiteral("--variants %1").arg(options.termTest.variants);
  if (options.termTest.passMark) lines << QStringLiteral("--pass %1").arg(*options.termTest.passMark);
  if (options.seed) lines << QStringLiteral("--seed %1").arg(*options.seed);
  return lines;
}

QString pdfBesidePlan(const QString& planPath) {
  return planPath.left(planPath.size() - qsizetype(qstrlen(kTermTestPlanSuffix))) + QStringLiteral(".pdf");
}

}  // namespace

QString dataFileOfSource(const QString& argument) {
  QString ignored;
  const std::optional<TermTestSource> source = parseTermTestSource(argument, &ignored);
  return source ? source->path : argument;
}

std::optional<QStringList> argumentsOfPlan(const QStringList& arguments, const CliOptions& options, QString* error) {
  TermTestPlan plan;
  if (!readTermTestPlan(options.termTest.planPath, &plan, error)) return std::nullopt;
  QStringList expanded{QStringLiteral("--term-test"), QStringLiteral("--title"), plan.title};
  for (const QString& option : plan.options) {
    // "--variants 2": the option and its value, split at the first space.
    const qsizetype space = option.indexOf(QRegularExpression(QStringLiteral("\\s")));
    expanded << (space < 0 ? option : option.left(space));
    if (space >= 0) expanded << option.mid(space + 1).trimmed();
  }
  for (int i = 0; i < arguments.size(); ++i)
    if (i != options.termTest.planArgument) expanded << arguments[i];
  if (options.outputPath.isEmpty() && !options.printer && options.termTest.savePlan.isEmpty())
    expanded << QStringLiteral("-o") << pdfBesidePlan(options.termTest.planPath);
  for (const TermTestSource& source : plan.sources) expanded << termTestSourceText(source);
  return expanded;
}

bool runTermTestJob(const CliOptions& options, PrintOutput* output, QStringList* warnings, QString* error) {
  const QString planPath = options.termTest.planPath;
  std::vector<ChosenSet> sets;
  std::vector<TermTestSource> sources;
  if (!loadSets(options, &sets, &sources, warnings, error)) {
    *error = inPlan(planPath, *error);
    return false;
  }
  TermTestRequest request;
  request.title = options.termTest.title;
  request.variants = options.termTest.variants;
  request.passMark = options.termTest.passMark;
  request.seed = options.seed;
  request.print = cliPrintRequest(options);
  ComposedSheets sheets = composeTermTest(sets, request);
  if (!sheets.ok) {
    *error = inPlan(planPath, sheets.message);
    return false;
  }
  const QString label = planPath.isEmpty() ? (request.title.isEmpty() ? defaultTermTestTitle() : request.title) : planPath;
  if (warnings) *warnings << findingMessages(label, sheets.findings);
  if (options.strict && !sheets.findings.empty()) {
    *error = strictStopMessage(label, int(sheets.findings.size()));
    return false;
  }
  if (output && !output->deliver(sheets.documents, error)) return false;
  if (options.termTest.savePlan.isEmpty()) return true;
  TermTestPlan plan{request.title.isEmpty() ? defaultTermTestTitle() : request.title, sources, planOptions(options)};
  for (TermTestSource& source : plan.sources) source.path = QFileInfo(source.path).absoluteFilePath();
  return saveTermTestPlan(options.termTest.savePlan, plan, error);
}

}  // namespace quillet
