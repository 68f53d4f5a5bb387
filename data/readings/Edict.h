#pragma once
// The common words of EDICT (© Electronic Dictionary Research and Development
// Group, CC BY-SA 3.0), read at run time from the file Debian's edict package
// installs. Nothing of it is copied into the program.

#include <QString>
#include <QStringList>

#include <vector>

namespace quillet {

// Where Debian installs the file; QUILLET_EDICT in the environment names
// another one.
QString edictPath();

struct EdictEntry {
  QString word;     // the headword as written, with kanji
  QString reading;  // in kana, as the dictionary gives it
  // Every tag of every sense, without the parentheses: n, v5b, uk, sl, X, …
  // A word is as suitable as its worst sense.
  QStringList tags;
  // The English glosses, tags taken off: "to carry", …
  QStringList glosses;
};

class Edict {
 public:
  // Reads the EUC-JP file and keeps the entries written with kanji and marked
  // common ((P)), in the file's order. On failure returns false with a message
  // that names the file and the Debian package it comes from.
  bool load(const QString& path, QString* error);

  const std::vector<EdictEntry>& commonEntries() const { return entries_; }

  // One line of the file, parsed; nothing for a line that is not an entry
  // written with kanji. Exposed for the tests.
  static bool parseLine(const QString& line, EdictEntry* entry, bool* common);

 private:
  std::vector<EdictEntry> entries_;
};

}  // namespace quillet
