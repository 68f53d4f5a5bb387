#pragma once
// Practice-square sheets, one per grade band.

#include "layouts/Sheet.h"

namespace quillet {

void DrawPracticeSquaresStd(Sheet& sheet);
void DrawPracticeSquaresMid(Sheet& sheet);
void DrawPracticeSquaresLow(Sheet& sheet);

}  // namespace quillet
