#include "layouts/SquareCells.h"

#include <algorithm>

namespace quillet {

double SquareCell::side() const { return std::min(x2 - x1, y2 - y1); }

std::vector<SquareCell> cellsOfColumn(const SquareColumns& squares, int column) {
  const double y1 = squares.y1 + squares.pitch * column;
  const double y2 = squares.y2 + squares.pitch * column;
  std::vector<SquareCell> cells;
  double top = squares.x1;
  for (int j = 0; j < squares.dividers; ++j) {
    const double divider = squares.firstDivider + squares.dividerStep * j;
    cells.push_back({top, y1, divider, y2});
    top = divider;
  }
  cells.push_back({top, y1, squares.x2, y2});
  return cells;
}

}  // namespace quillet
