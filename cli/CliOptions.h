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
  bool help = false;
};

QString cliUsage();

// Parses the arguments (without the program name). On error returns nothing
// and sets *error.
std::optional<CliOptions> parseCliOptions(const QStringList& arguments, QString* error);

}  // namespace quillet
