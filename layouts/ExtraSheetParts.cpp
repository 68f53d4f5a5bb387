/*
 * Draws the shared extra-sheet pieces through the Sheet's text, box and line calls, in the size
 * and pen the caller left in force. Only printNameLabel sets a size itself.
 */
#include "layouts/ExtraSheetParts.h"

#include "layouts/QuestionNumbers.h"

namespace quillet {

void printPlacedTexts(Sheet& sheet, std::span<const PlacedText> texts) {
  for (const PlacedText& t : texts) sheet.text(QString::fromUtf8(t.text), t.x, t.y);
}

void printNameLabel(Sheet& sheet, std::span<const PlacedText> label) {
  sheet.size(12);
  printPlacedTexts(sheet, label);
}

void printQuestionNumbers(Sheet& sheet) {
  // Column k's number stands at y 48 + 19k, so k = 9 gives 219.
  for (int k = 0; k < 10; ++k) printQuestionNumber(sheet, k, 13, 48 + 19 * k);
}

void drawSquareColumns(Sheet& sheet, const SquareColumns& squares) {
  for (int r = 0; r < squares.columns; ++r) {
    const double y1 = squares.y1 + squares.pitch * r;
    const double y2 = squares.y2 + squares.pitch * r;
    sheet.box(squares.x1, y1, squares.x2, y2);
    for (int j = 0; j < squares.dividers; ++j) {
      const double x = squares.firstDivider + squares.dividerStep * j;
      sheet.line(x, y1, x, y2);
    }
  }
}

}  // namespace quillet
