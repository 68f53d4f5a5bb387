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

// Where each of those texts must end (base millimetres along its column):
// the title and the date line in the title box, before the name cell; the
// instruction before whatever the frame prints in its row; each question
// before its answer box, or in tiered sheets the first row before the
// second row's number.
struct QuestionTextRooms {
  TextRoom header;       // lines 1 and 2
  TextRoom instruction;  // line 3
  TextRoom question;     // questions 1 to 10, or 1 to 5 of tiered sheets
  TextRoom secondRow;    // questions 6 to 10 of tiered sheets
};

// Rows 0 to 8 of the family table.
const QuestionTextLayout& questionTextLayout(int templateIndex);
const QuestionTextRooms& questionTextRooms(int templateIndex);

// Reads lines 1 to 13 of the exercise and prints each right after reading
// it, each in its room.
void printQuestionText(Sheet& sheet, int templateIndex);

}  // namespace quillet
