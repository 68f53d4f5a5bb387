#pragma once
// The single squares of a run of square columns, for what is drawn inside
// them (guide lines, models).

#include "layouts/ExtraSheetParts.h"

#include <vector>

namespace quillet {

// One cell in base millimetres: page x x1..x2 down the column as read,
// page y y1..y2 across it.
struct SquareCell {
  double x1, y1, x2, y2;
  double centreX() const { return (x1 + x2) / 2; }
  double centreY() const { return (y1 + y2) / 2; }
  // The side of the largest square that fits (the first cell of the
  // middle-grade columns is 1 mm longer than it is wide).
  double side() const;
};

// The cells of column r (0 at the right edge as read), from the top down.
std::vector<SquareCell> cellsOfColumn(const SquareColumns& squares, int column);

}  // namespace quillet
