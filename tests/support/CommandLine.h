#pragma once
// Running quillet-print and the PDF tools as a user would, for the tests that
// look at the command line from outside.

#include <QString>
#include <QStringList>

namespace quillet::test {

struct ProgramRun {
  int exitCode = -1;  // -1 when the program crashed or did not finish
  QString out, err;   // standard output and error, decoded
};

// build/cli/quillet-print with these arguments.
ProgramRun runQuilletPrint(const QStringList& arguments);

// build/cli/quillet-set with these arguments and, added to the environment,
// these NAME=value settings.
ProgramRun runQuilletSet(const QStringList& arguments, const QStringList& environment = {});

// The number of pages pdfinfo finds, or -1.
int pdfPageCount(const QString& pdf);

// The text of one page as pdftotext gives it, with its line breaks removed.
QString pdfPageText(const QString& pdf, int page);

}  // namespace quillet::test
