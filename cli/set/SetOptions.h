#pragma once
// The command line of quillet-set: work on whole exercise sets.

#include <QString>
#include <QStringList>

#include <optional>

namespace quillet {

struct SetOptions {
  enum Command { Check, Ruby };
  Command command = Check;
  int grade = 0;       // 1–6
  QStringList files;   // check: one or more; ruby: exactly one
  QString outputPath;  // ruby
  bool help = false;
  bool version = false;
};

QString setUsage();
QString setVersion();

// Parses the arguments (without the program name). On error returns nothing
// and sets *error.
std::optional<SetOptions> parseSetOptions(const QStringList& arguments, QString* error);

}  // namespace quillet
