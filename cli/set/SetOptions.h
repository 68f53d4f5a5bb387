#pragma once
// The command line of quillet-set: work on whole exercise sets.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace quillet {

struct SetOptions {
  enum Command { Check, Ruby, Make, Retest };
  Command command = Check;
  int grade = 0;       // 1–6
  QStringList files;   // check: one or more; ruby: exactly one; retest: FILE:3,7 or FILE
  QString outputPath;  // ruby, make, retest; "-" is the standard output
  bool force = false;  // ruby, make, retest: an existing file may be replaced
  QString kanji;       // make: the chosen kanji
  int readingItems = 5;               // make: the rest are writing items
  int okuriganaItems = 0;             // make: of the writing items, how many test okurigana
  bool fromDictionary = false;        // make: the dictionary's words, not the word bank's sentences
  bool fresh = false;                 // retest: new items from the word bank for the missed kanji
  std::optional<std::uint64_t> seed;  // make: drawn and printed when not given
  bool help = false;
  bool version = false;
};

QString setUsage();
QString setVersion();

// Parses the arguments (without the program name). On error returns nothing
// and sets *error.
std::optional<SetOptions> parseSetOptions(const QStringList& arguments, QString* error);

}  // namespace quillet
