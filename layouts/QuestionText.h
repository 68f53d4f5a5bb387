#pragma once
// The question-text family: all nine worksheets print the three header lines
// and the ten questions by one script, with their own sizes and positions.

#include "layouts/Sheet.h"

namespace quillet {

struct TextPlace {
  double x, y, size;
};

struct QuestionTextLayout {
  TextPlace line1, line2, line3;
  double questionSize;
  // Question k is at (firstX, firstY + step * k). Tiered sheets put
  // questions 6 to 10 in a second row at secondRowX, from firstY again.
  double firstX, firstY, step;
  bool tiers = false;
  double secondRowX = 0;
};

// Rows 0 to 8 of the family table.
const QuestionTextLayout& questionTextLayout(int templateIndex);

// Reads lines 1 to 13 of the exercise and prints each right after reading it.
void printQuestionText(Sheet& sheet, const QuestionTextLayout& layout);

}  // namespace quillet
