#pragma once
// quillet-print --term-test: one term test (まとめテスト) from several data
// files, and the plan (*.qtest) that prints it again.

#include "cli/CliOptions.h"
#include "print/PrintOutput.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quillet {

// The arguments a plan given as the data file stands for: --term-test, the
// plan's title and options, then the command line's own options (later, so
// they win), then the plan's sets; "-o" the plan's name with ".pdf" when
// the command line names no output. Nothing, with a message naming the
// plan, when it cannot be read.
std::optional<QStringList> argumentsOfPlan(const QStringList& arguments, const CliOptions& options, QString* error);

// The data file a source argument names: "a.dat:1-5" → "a.dat".
QString dataFileOfSource(const QString& argument);

// Reads the sets, composes the test and hands the test and its answers to
// output (none: only the plan is asked for); then writes the plan when
// --save-plan asks. Findings are added to warnings (with --strict they fail
// the job before anything is written). On failure *error names the file or
// plan at fault.
bool runTermTestJob(const CliOptions& options, PrintOutput* output, QStringList* warnings, QString* error);

}  // namespace quillet
