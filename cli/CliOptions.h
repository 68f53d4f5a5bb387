#pragma once
// The command line of quillet-print.

#include "job/SheetOptions.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace quillet {

struct TermTestCliOptions {
  bool on = false;
  QString title;
  int variants = 1;
  std::optional<int> passMark;
  QString savePlan;  // --save-plan: the plan written when the test is made
  QString planPath;  // the plan (*.qtest) given as the data file, for messages
  int planArgument = -1;  // where it stood among the arguments
  bool paperGiven = false;
};

// The options that shape sheets (request, font, shuffle, seed) come from
// SheetOptions; the request's copies and orientation are set here.
struct CliOptions : SheetOptions {
  QStringList dataFiles;  // in the order given; several go into one PDF
  QString dataFile;       // the first of them
  QString outputPath;     // the PDF, or with `each` the folder
  bool each = false;      // one PDF per data file, in the folder outputPath
  bool force = false;     // an output may replace an existing file that is not a PDF
  bool strict = false;    // any finding about a sheet fails the job, and nothing is written
  // --format png: one PNG image per page (OUT-p1.png, OUT-p2.png, ...) at
  // dpi, turned as the sheet is read unless asPrinted.
  bool png = false;
  int dpi = 150;
  bool asPrinted = false;
  bool dpiGiven = false, asPrintedGiven = false;
  bool copiesGiven = false, orientationGiven = false;
  // --printer: print through the print system instead of writing PDFs; an
  // empty queue is the default printer.
  bool printer = false;
  QString printerQueue;
  bool printerQueueIsNextArgument = false;  // while parsing: "--printer X" may yet prove X the exercise file
  bool help = false;
  bool version = false;
  // --term-test: one term test (まとめテスト) from the data files, each alone
  // or with its items ("a.dat:1-5"), into -o (the test) and its "-2" (the answers).
  TermTestCliOptions termTest;
};

// "quillet-print 2.20": the first line of --version.
QString cliVersion();

QString cliUsage();

// Parses the arguments (without the program name). On error returns nothing
// and sets *error.
std::optional<CliOptions> parseCliOptions(const QStringList& arguments, QString* error);

}  // namespace quillet
