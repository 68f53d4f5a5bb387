#pragma once
// Reading-test sheets, one per grade band.

#include "layouts/Sheet.h"

namespace quillet {

void DrawReadingTestStd(Sheet& sheet);
void DrawReadingTestMid(Sheet& sheet);
void DrawReadingTestLow(Sheet& sheet);

}  // namespace quillet
