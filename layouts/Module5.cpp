#include "layouts/Module5.h"

#include "layouts/QuestionText.h"

namespace quillet {
namespace {

// Templates 0 and 1 share one frame; template 1 only pulls each column
// 3 mm closer to the header box (a 16 mm step instead of 19).
void drawGeneralFrame(Sheet& sheet, double step) {
  // Name label and score mark.
  sheet.text(QStringLiteral("前"), 80, 18, 11);
  sheet.text(QStringLiteral("名"), 80, 26);
  sheet.text(QStringLiteral("点"), 155, 16);

  // Numbers at the head of the columns.
  sheet.size(12);
  for (int k = 0; k < 10; ++k) sheet.text(circledNumber(k), 13, 48 + step * k);

  // Header box: heavy outline and the line under the title cell.
  sheet.penWidth(6);
  sheet.penStyle(kSolid);
  sheet.line(15, 15, 160, 15);
  sheet.line(15, 15, 15, 33);
  sheet.line(15, 33, 160, 33);
  sheet.line(160, 15, 160, 33);
  sheet.line(79, 15, 79, 33);

  // Header box: middle lines around the name cell.
  sheet.penWidth(3);
  sheet.line(85, 15, 85, 33);
  sheet.line(143, 15, 143, 33);

  // Answer boxes and number cells.
  sheet.penWidth(1);
  sheet.penStyle(kSolid);
  for (int k = 0; k < 10; ++k) {
    sheet.box(116, 43 + step * k, 160, 57 + step * k);
    sheet.box(110, 43 + step * k, 116, 57 + step * k);
  }

  // Numbers in the number cells, over the boxes.
  sheet.size(12);
  for (int k = 0; k < 10; ++k) sheet.text(circledNumber(k), 111, 48 + step * k);
}

}  // namespace

void PrintQuestions0(Sheet& sheet) { printQuestionText(sheet, questionTextLayout(0)); }
void PrintQuestions1(Sheet& sheet) { printQuestionText(sheet, questionTextLayout(1)); }

void DrawFrame0(Sheet& sheet) { drawGeneralFrame(sheet, 19); }
void DrawFrame1(Sheet& sheet) { drawGeneralFrame(sheet, 16); }

}  // namespace quillet
