#pragma once
// The command line of quillet-print.

#include "job/PrintSettings.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace quillet {

struct CliOptions {
  PrintSettings settings;
  QString dataFile;
  QString outputPath;
  QString fontName;  // as if chosen with the font command
  bool shuffle = false;
  int copies = 1;
  int orientation = 1;
  bool copiesGiven = false, orientationGiven = false;
  // --printer: print through the print system instead of writing PDFs; an
  // empty queue is the default printer.
  bool printer = false;
  QString printerQueue;
  bool printerQueueIsNextArgument = false;  // while parsing: "--printer X" may yet prove X the exercise file
  bool help = false;
};

QString cliUsage();

// Parses the arguments (without the program name). On error returns nothing
// and sets *error.
std::optional<CliOptions> parseCliOptions(const QStringList& arguments, QString* error);

}  // namespace quillet
