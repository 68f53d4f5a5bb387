/*
 * Draws the guide cross in each cell that cellsOfColumn gives for every column, and returns at
 * once, drawing nothing, when the aids leave guide lines off.
 */
#include "layouts/GuideLines.h"

#include "layouts/SquareCells.h"

namespace quillet {

void drawGuideLines(Sheet& sheet, const SquareColumns& squares) {
  if (!sheet.practiceAids().guideLines) return;
  sheet.penWidth(1);
  sheet.penStyle(kDot);
  for (int r = 0; r < squares.columns; ++r) {
    for (const SquareCell& cell : cellsOfColumn(squares, r)) {
      sheet.line(cell.x1, cell.centreY(), cell.x2, cell.centreY(), kGuideLineGrey);  // down, as read
      sheet.line(cell.centreX(), cell.y1, cell.centreX(), cell.y2, kGuideLineGrey);  // across
    }
  }
}

}  // namespace quillet
