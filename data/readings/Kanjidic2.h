#pragma once
// The readings of each kanji, from KANJIDIC2 (© Electronic Dictionary Research
// and Development Group, CC BY-SA 3.0), read at run time from the file Debian's
// kanjidic-xml package installs. Nothing of it is copied into the program.

#include <QHash>
#include <QString>
#include <QStringList>

namespace quillet {

// Where Debian installs the file; QUILLET_KANJIDIC2 in the environment names
// another one.
QString kanjidic2Path();

struct KanjiReadings {
  // Every way the kanji itself may be read, in hiragana: the on-readings, and
  // the part of each kun-reading that the kanji carries (の for の.る, without
  // the okurigana and the "-" of prefixes and suffixes). No duplicates.
  QStringList readings;
  // The kun-readings that take okurigana, as the file writes them (はし.る), for
  // the word bank's check that such a kanji has items testing them.
  QStringList okuriganaReadings;
  int grade = 0;  // the file's grade field, 0 when it has none
};

class Kanjidic2 {
 public:
  // Reads the gzip-compressed XML file. On failure returns false with a
  // message that names the file and the Debian package it comes from.
  bool load(const QString& path, QString* error);

  // nullptr for a character the file does not list.
  const KanjiReadings* find(char32_t kanji) const;
  qsizetype size() const { return byKanji_.size(); }

 private:
  QHash<char32_t, KanjiReadings> byKanji_;
};

}  // namespace quillet
