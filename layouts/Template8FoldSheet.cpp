#include "layouts/Template8FoldSheet.h"

#include "layouts/HeaderBox.h"
#include "layouts/QuestionNumbers.h"
#include "layouts/QuestionText.h"

namespace quillet {

void PrintQuestions8(Sheet& sheet) { printQuestionText(sheet, 8); }

// Two tests on one sheet: the first in the heavy boxes at the foot (as
// read), the second, after folding along the dotted line, in the dotted
// boxes at the top. The header box has a score cell at each end, so it is
// divided differently from the other worksheets.
void DrawFrame8(Sheet& sheet) {
  printNameLabelKanji(sheet, 97, 12);

  // Score marks of the second test (top) and the first test (foot).
  sheet.text(QStringLiteral("点"), 27, 16, 12);
  sheet.text(QStringLiteral("点 "), 155, 16);

  for (int k = 0; k < 10; ++k) printQuestionNumber(sheet, k, 53, 47 + 19 * k);

  sheet.text(QStringLiteral("〈二回目のテスト〉"), 15, 36, 10);
  sheet.text(QStringLiteral("〈一回目のテスト〉"), 125, 36);

  sheet.text(QStringLiteral("▽二回目のテストは、点線で折りましょう→"), 53, 226, 9);

  // Header box: outline and the lines closing off both score cells and the
  // title cell are heavy; only the line before the name cell is middle weight.
  drawHeaderBoxOutline(sheet);
  sheet.line(32, 15, 32, 33);
  sheet.line(96, 15, 96, 33);
  sheet.line(143, 15, 143, 33);

  sheet.penWidth(3);
  sheet.line(102, 15, 102, 33);

  // Fold line, then the second-test boxes with the same thin dotted pen.
  sheet.penWidth(1);
  sheet.penStyle(kDot);
  sheet.line(122, 42, 122, 229);
  for (int k = 0; k < 10; ++k) sheet.box(15, 42 + 19 * k, 50, 57 + 19 * k);

  // First-test boxes.
  sheet.penWidth(5);
  sheet.penStyle(kSolid);
  for (int k = 0; k < 10; ++k) sheet.box(125, 42 + 19 * k, 160, 57 + 19 * k);
}

}  // namespace quillet
