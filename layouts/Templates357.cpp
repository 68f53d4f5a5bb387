#include "layouts/Templates357.h"

#include "layouts/GuideLines.h"
#include "layouts/HeaderBox.h"
#include "layouts/QuestionNumbers.h"
#include "layouts/QuestionText.h"

namespace quillet {
namespace {

// One column (as read) of the dotted practice grid: its outline, then the
// lines that cut it into cells, from the top of the sheet down. Draws with
// the pen in force.
void drawPracticeColumn(Sheet& sheet, double x1, double y1, double x2, double y2,
                        double firstCut, double cutStep, int cuts) {
  sheet.box(x1, y1, x2, y2);
  for (int j = 0; j < cuts; ++j) sheet.line(firstCut + cutStep * j, y1, firstCut + cutStep * j, y2);
}

// The practice grids of templates 3 and 5 as runs of square columns (box of
// the first column, pitch, dividers), for the guide crosses in their squares.
const SquareColumns kGrid3{2, 15, 184, 162, 205, 23, 36, 21, 6};
const SquareColumns kGrid5{2, 15, 189, 160, 207, 21, 34, 18, 7};

}  // namespace

void PrintQuestions3(Sheet& sheet) { printQuestionText(sheet, 3); }
void PrintQuestions5(Sheet& sheet) { printQuestionText(sheet, 5); }
void PrintQuestions7(Sheet& sheet) { printQuestionText(sheet, 7); }

// Low grades, two tiers of five questions and a grid of 21-mm squares. The
// grid is seven whole squares long, so it runs 2 mm past the header box.
void DrawFrame3(Sheet& sheet) {
  printNameLabelKana(sheet);
  printScoreMarkKana(sheet);

  sheet.size(15);
  for (int k = 0; k < 5; ++k) sheet.text(circledNumber(k), 13, 47 + 27 * k);
  for (int k = 0; k < 5; ++k) sheet.text(circledNumber(5 + k), 88, 47 + 27 * k);

  drawWorksheetHeaderBox(sheet);

  sheet.penWidth(3);
  sheet.penStyle(kSolid);
  for (int k = 0; k < 5; ++k) sheet.box(30, 53 + 27 * k, 85, 71 + 27 * k);
  for (int k = 0; k < 5; ++k) sheet.box(105, 53 + 27 * k, 160, 71 + 27 * k);

  sheet.penWidth(1);
  sheet.penStyle(kDot);
  drawGuideLines(sheet, kGrid3);
  drawPracticeColumn(sheet, 15, 184, 162, 205, 36, 21, 6);
  drawPracticeColumn(sheet, 15, 207, 162, 228, 36, 21, 6);
}

// Middle grades, two tiers at 26 mm and a headed grid of 18-mm cells. The
// grid ends with the header box at x 160, so the first cell of each column
// is 19 mm long.
void DrawFrame5(Sheet& sheet) {
  printNameLabelPartlyKana(sheet);
  printScoreMarkKana(sheet);

  sheet.size(15);
  for (int k = 0; k < 5; ++k) sheet.text(circledNumber(k), 13, 47 + 26 * k);
  for (int k = 0; k < 5; ++k) sheet.text(circledNumber(5 + k), 88, 47 + 26 * k);

  // The heading keeps the numbers' size.
  sheet.text(QStringLiteral("▽漢字れんしゅうをしましょう。"), 15, 182);

  drawWorksheetHeaderBox(sheet);

  sheet.penWidth(3);
  sheet.penStyle(kSolid);
  for (int k = 0; k < 5; ++k) sheet.box(35, 53 + 26 * k, 85, 71 + 26 * k);
  for (int k = 0; k < 5; ++k) sheet.box(110, 53 + 26 * k, 160, 71 + 26 * k);

  sheet.penWidth(1);
  sheet.penStyle(kDot);
  drawGuideLines(sheet, kGrid5);
  drawPracticeColumn(sheet, 15, 189, 160, 207, 34, 18, 7);
  drawPracticeColumn(sheet, 15, 210, 160, 228, 34, 18, 7);
}

// High grades, two tiers at 25 mm and three grid columns of nine 16-mm cells.
void DrawFrame7(Sheet& sheet) {
  printNameLabelKanji(sheet, 80, 12);
  sheet.text(QStringLiteral("点"), 155, 16);

  for (int k = 0; k < 5; ++k) printQuestionNumber(sheet, k, 13, 46 + 25 * k);
  for (int k = 0; k < 5; ++k) printQuestionNumber(sheet, 5 + k, 88, 46 + 25 * k);

  sheet.text(QStringLiteral("▽漢字練習をしましょう。"), 15, 172, 15);

  drawWorksheetHeaderBox(sheet);

  sheet.penWidth(3);
  sheet.penStyle(kSolid);
  for (int k = 0; k < 5; ++k) sheet.box(35, 52 + 25 * k, 85, 68 + 25 * k);
  for (int k = 0; k < 5; ++k) sheet.box(110, 52 + 25 * k, 160, 68 + 25 * k);

  sheet.penWidth(1);
  sheet.penStyle(kDot);
  for (int c = 0; c < 3; ++c) drawPracticeColumn(sheet, 16, 179 + 17 * c, 160, 194 + 17 * c, 32, 16, 8);
}

}  // namespace quillet
