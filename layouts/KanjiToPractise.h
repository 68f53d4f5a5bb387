#pragma once
// Which kanji a practice-square sheet offers as models.

#include "data/WorkingCopyReader.h"

#include <QString>
#include <QStringList>

namespace quillet {

// Whether c is a kanji a pupil learns to write: a unified ideograph (or one
// of the compatibility ideographs that code page 932 carries). Iteration and
// closing marks such as "々" and "〆" are not.
bool isKanjiToPractise(char32_t c);

// The kanji to practise in an exercise file, given its lines (header,
// questions, answers), each kanji once, in order of first appearance.
//
// They come from the answers of the writing questions. Every question is
// answered on lines 14 to 23; a writing question asks for kanji, so its
// answer holds them, while a reading question asks for the reading and its
// answer is kana, which gives nothing here. The kanji of a reading question
// are the words marked in the question itself: once questions carry
// side-line marks, their marked kanji are to be added here, taken in the
// order the lines are read.
QStringList kanjiToPractise(const QStringList& exerciseLines);
// The same for every line of a working copy, read from its start.
QStringList kanjiToPractise(WorkingCopyReader workingCopy);

}  // namespace quillet
