#pragma once
// Running quillet-print and the PDF tools as a user would, for the tests that
// look at the command line from outside.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace quillet::test {

struct ProgramRun {
  int exitCode = -1;  // -1 when the program crashed or did not finish
  QString out, err;   // standard output and error, decoded
};

// build/cli/quillet-print with these arguments.
ProgramRun runQuilletPrint(const QStringList& arguments);

struct ShellRun {
  int exitCode = -1;  // -1 when the shell crashed or did not finish
  QByteArray out;     // standard output as bytes (file names, or a PDF)
  QString err;
};

// Runs a shell script in folder with $Q set to quillet-print, so that file
// names can be given as raw bytes (printf) or globs, as a user's shell
// would. prefix runs the shell through another program (setpriv).
ShellRun runShell(const QString& folder, const QByteArray& script, const QStringList& prefix = {});

// Everything in a folder, subfolders included: each entry's kind and, for a
// file, its bytes. Compared before and after a run to show what changed.
QMap<QString, QByteArray> folderListing(const QString& folder);

// build/cli/quillet-set with these arguments and, added to the environment,
// these NAME=value settings.
ProgramRun runQuilletSet(const QStringList& arguments, const QStringList& environment = {});

// The number of pages pdfinfo finds, or -1.
int pdfPageCount(const QString& pdf);

// The text of one page as pdftotext gives it, with its line breaks removed.
QString pdfPageText(const QString& pdf, int page);

}  // namespace quillet::test
