#pragma once
// The answer boxes of worksheets 2 to 8, where the pupil writes each answer,
// as data: the filled answer key writes the answers into them and the box
// numbers name them. Template 8 has two boxes per question, one for each test.

#include "layouts/Sheet.h"

#include <span>

namespace quillet {

struct AnswerBox {
  int question;  // k = 0..9, numbered "①" to "⑩"
  double x1, y1, x2, y2;
};

struct Area {
  double x1, y1, x2, y2;
};

// The boxes of a worksheet; none for templates 0 and 1, whose answers have
// places of their own.
std::span<const AnswerBox> answerBoxes(int templateIndex);

// The top strip of a box (as read) is kept for its number; an answer is
// written below it, clear of the sides.
Area answerArea(const AnswerBox& box);
// Where a box's number stands: the top right corner as read.
Area boxNumberArea(const AnswerBox& box);

// Each box's question number, small, in its corner.
void drawBoxNumbers(Sheet& sheet, int templateIndex);

// Reads the ten answers and writes each in red into its boxes, in the
// largest size up to 16 that fits the answer area; the text colour in force
// before is set again after.
void drawFilledAnswers(Sheet& sheet, int templateIndex);

}  // namespace quillet
