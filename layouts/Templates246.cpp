#include "layouts/Templates246.h"

#include "layouts/HeaderBox.h"
#include "layouts/QuestionNumbers.h"
#include "layouts/QuestionText.h"

namespace quillet {
namespace {

// Ten columns side by side, 19 mm apart, each headed by its number.
void printColumnNumbers(Sheet& sheet) {
  for (int k = 0; k < 10; ++k) printQuestionNumber(sheet, k, 13, 48 + 19 * k);
}

// Each column's heavy answer box, then below it (as read) its dotted
// practice box of the same size. The boxes span y top..bottom in column 0.
void drawAnswerAndPracticeBoxes(Sheet& sheet, double top, double bottom) {
  sheet.penWidth(5);
  sheet.penStyle(kSolid);
  for (int k = 0; k < 10; ++k) sheet.box(85, top + 19 * k, 120, bottom + 19 * k);

  sheet.penWidth(1);
  sheet.penStyle(kDot);
  for (int k = 0; k < 10; ++k) sheet.box(125, top + 19 * k, 160, bottom + 19 * k);
}

}  // namespace

void PrintQuestions2(Sheet& sheet) { printQuestionText(sheet, 2); }
void PrintQuestions4(Sheet& sheet) { printQuestionText(sheet, 4); }
void PrintQuestions6(Sheet& sheet) { printQuestionText(sheet, 6); }

// Low grades: every label in kana, and the widest boxes (17 mm).
void DrawFrame2(Sheet& sheet) {
  printNameLabelKana(sheet);
  printScoreMarkKana(sheet);
  printColumnNumbers(sheet);
  sheet.text(QStringLiteral("▽もういちど"), 125, 34, 9);
  sheet.text(QStringLiteral("れんしゅうしよう。"), 132, 37);
  drawWorksheetHeaderBox(sheet);
  drawAnswerAndPracticeBoxes(sheet, 41, 58);
}

// Middle grades: 名まえ, てん, a first kanji in the instruction, 15-mm boxes.
void DrawFrame4(Sheet& sheet) {
  printNameLabelPartlyKana(sheet);
  printScoreMarkKana(sheet);
  printColumnNumbers(sheet);
  sheet.text(QStringLiteral("▽もう一度"), 125, 34, 9);
  sheet.text(QStringLiteral("れんしゅうしよう。"), 132, 37);
  drawWorksheetHeaderBox(sheet);
  drawAnswerAndPracticeBoxes(sheet, 42, 57);
}

// High grades: kanji labels and a one-column instruction; boxes as template 4.
void DrawFrame6(Sheet& sheet) {
  printNameLabelKanji(sheet, 80, 12);
  sheet.text(QStringLiteral("点"), 155, 16);
  printColumnNumbers(sheet);
  sheet.text(QStringLiteral("▽もう一度練習しよう。"), 125, 36, 9);
  drawWorksheetHeaderBox(sheet);
  drawAnswerAndPracticeBoxes(sheet, 42, 57);
}

}  // namespace quillet
