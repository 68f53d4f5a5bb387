#pragma once
// A new exercise set made from kanji a teacher chose: ten items that use
// every chosen kanji and no kanji the class has not learned, some to read
// (the word side-lined, answered in kana), the rest to write (the reading in
// 〔〕, answered in kanji), some of those with their okurigana. Made from the
// school word bank's sentences, or from the dictionary's bare words. The same
// request and seed give the same set on every machine with the same data.

#include "sets/DrillWords.h"
#include "sets/SchoolWordBank.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace quillet {

struct SetRequest {
  int grade = 0;           // 1–6
  QString kanji;           // the chosen kanji in the teacher's order; spaces and 、 between them are allowed
  int readingItems = 5;    // 0–10; the others are writing items
  std::uint64_t seed = 0;  // draws the words and their order
  int okuriganaItems = 0;  // of the writing items, how many test okurigana (word bank only)
};

struct MadeSet {
  QStringList lines;  // the 23 lines, or none when the set could not be made
  QString error;      // why not
  QStringList notes;  // what the teacher should know: kanji with too few words, items filled from others
};

// The kanji of text, each once in the order given, when every one is a kanji
// of the grade or below; nothing with a message that names the first that is
// not.
std::optional<QString> chosenKanji(const QString& text, int grade, QString* error);

// From the dictionary's common words (quillet-set make --from-dictionary).
MadeSet makeSet(const SetRequest& request, const DrillWordSource& words);

// From the word bank's sentences: every chosen kanji gets items, and no two
// items clash (sets/ItemClashes.h).
MadeSet makeSetFromBank(const SetRequest& request, SchoolWordBank& bank);

// The three header lines for a grade and mix, with no kanji above the grade.
// With okurigana items, the instruction asks for them.
QStringList madeSetHeader(int grade, int readingItems, int okuriganaItems = 0);

// A seed drawn from the system's random source and the clock.
std::uint64_t drawSeed();

}  // namespace quillet
