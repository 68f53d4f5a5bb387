#pragma once
// A new exercise set made from kanji a teacher chose: ten word drills that
// use every chosen kanji and no kanji the class has not learned, some to
// read (the word side-lined, answered in kana), the rest to write (the
// reading in 〔〕, answered in kanji). The same request and seed give the same
// set on every machine with the same dictionaries.

#include "sets/DrillWords.h"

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

MadeSet makeSet(const SetRequest& request, const DrillWordSource& words);

// The three header lines for a grade and mix, with no kanji above the grade.
QStringList madeSetHeader(int grade, int readingItems);

// A seed drawn from the system's random source and the clock.
std::uint64_t drawSeed();

}  // namespace quillet
