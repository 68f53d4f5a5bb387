#pragma once
// Which way each item of a set goes. An item is question line n and its
// answer, line n + 10. A writing item gives the reading and asks for the
// kanji (its answer holds kanji); a reading item marks a kanji word and asks
// for its reading (its answer is all kana). The extra sheets turn each item
// round: they print the kanji of a writing item and ask for the reading, and
// print the reading of a reading item and ask for the kanji.

#include <QString>
#include <QStringList>

#include <array>

namespace quillet {

enum class ItemKind { Writing, Reading };

// What a set's items are: all writing, all reading, or some of each.
enum class SetKind { Writing, Reading, Mixed };

// An answer of kana only (hiragana, katakana, the long mark; spaces aside),
// once its ruby and side-line marks are taken out, is a reading item's.
// Anything else, an empty answer included, counts as writing, which is how
// the extra sheets have always treated every item.
ItemKind itemKind(const QString& answerLine);

struct ExerciseItem {
  ItemKind kind = ItemKind::Writing;
  // A reading item's kanji word: what its question side-lines or, with no
  // side line, its one kanji run that carries no ruby. Empty when the
  // question does not tell which word it asks about.
  QString word;
  // The question as written, for a reading item whose word is unknown.
  QString question;
};

struct ExerciseItems {
  std::array<ExerciseItem, 10> items;  // all writing unless set
  SetKind setKind() const;
};

// The items of a set, from its lines (header, questions, answers); missing
// lines count as empty.
ExerciseItems exerciseItems(const QStringList& exerciseLines);

// The kanji word a question asks to read (see ExerciseItem::word).
QString askedWord(const QString& questionLine);

}  // namespace quillet
