#include "layouts/Templates01.h"

#include "layouts/HeaderBox.h"
#include "layouts/QuestionText.h"

namespace quillet {
namespace {

// Templates 0 and 1 share one frame; template 1 only pulls each column
// 3 mm closer to the header box (a 16 mm step instead of 19), which frees
// the sheet's left end for its answers.
void drawGeneralFrame(Sheet& sheet, double step) {
  printNameLabelKanji(sheet, 80, 11);
  sheet.text(QStringLiteral("点"), 155, 16);

  // Numbers at the head of the columns.
  sheet.size(12);
  for (int k = 0; k < 10; ++k) sheet.text(circledNumber(k), 13, 48 + step * k);

  drawWorksheetHeaderBox(sheet);

  // Answer boxes, each followed by its number cell.
  sheet.penWidth(1);
  sheet.penStyle(kSolid);
  for (int k = 0; k < 10; ++k) {
    sheet.box(116, 43 + step * k, 160, 57 + step * k);
    sheet.box(110, 43 + step * k, 116, 57 + step * k);
  }

  // Numbers in the number cells, after the boxes so that they print over them.
  sheet.size(12);
  for (int k = 0; k < 10; ++k) sheet.text(circledNumber(k), 111, 48 + step * k);
}

}  // namespace

void PrintQuestions0(Sheet& sheet) { printQuestionText(sheet, 0); }
void PrintQuestions1(Sheet& sheet) { printQuestionText(sheet, 1); }

void DrawFrame0(Sheet& sheet) { drawGeneralFrame(sheet, 19); }
void DrawFrame1(Sheet& sheet) { drawGeneralFrame(sheet, 16); }

}  // namespace quillet
