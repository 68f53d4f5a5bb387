#pragma once
// A term-test item's answer box, sized to its answer: one square per kanji
// for a writing item, with the kana between and after them (okurigana)
// printed outside the squares; a box as long as the reading for a reading
// item.

#include "layouts/Sheet.h"

#include <QString>

#include <vector>

namespace quillet {

// One part of an answer along its column: a square for one kanji, or a run
// of kana printed beside the squares.
struct AnswerBoxPart {
  bool square = false;
  QString text;        // the kanji the square holds, or the kana printed
  double start = 0;    // from the start of the answer, base mm along the column
  double length = 0;
};

struct AnswerBoxLayout {
  bool reading = false;
  std::vector<AnswerBoxPart> parts;
  double length = 0;   // of all parts together
  double width = 0;    // across the column: the squares' side, or the reading box's width
};

// How an answer (as written) lays out for a column of width pitch, its kana
// at textSize (base points), the squares at most squareSide wide.
AnswerBoxLayout answerBoxLayout(const QString& answer, double pitch, double textSize, double squareSide);

// Draws the box with its first part at x, across the middle line y (base mm);
// with key, the answer in red inside it. Kana outside the squares print in
// the text colour on the test and the key alike. line names the item in findings.
void drawAnswerBox(Sheet& sheet, const AnswerBoxLayout& layout, double x, double y, double textSize, bool key,
                   int line);

}  // namespace quillet
