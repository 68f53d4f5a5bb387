/*
 * Prints one circled number at the caller's position, with its size chosen from k alone.
 */
#include "layouts/QuestionNumbers.h"

namespace quillet {

void printQuestionNumber(Sheet& sheet, int k, double x, double y) {
  sheet.text(circledNumber(k), x, y, k < 8 ? 14 : 15);
}

}  // namespace quillet
