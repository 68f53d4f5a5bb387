#pragma once
// Which kanji a practice-square sheet offers as models.

#include <QString>
#include <QStringList>

namespace quillet {

// Whether c is a kanji a pupil learns to write: a unified ideograph (or one
// of the compatibility ideographs that code page 932 carries). Iteration and
// closing marks such as "々" and "〆" are not.
bool isKanjiToPractise(char32_t c);

// The kanji to practise in an exercise file, given its lines (header,
// questions, answers), each kanji once, in order of first appearance,
// question by question.
//
// A writing question asks for kanji, so its answer (line n + 10) holds them;
// a reading question asks for the reading of the words it marks with a side
// line, and its answer is kana, which gives nothing. So question by question
// the kanji of the side-lined words come first, then those of the answer.
// Ruby readings are kana and never count.
QStringList kanjiToPractise(const QStringList& exerciseLines);

}  // namespace quillet
