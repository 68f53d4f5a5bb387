#pragma once
// Reading/writing practice sheets, one per grade band.

#include "layouts/Sheet.h"

namespace quillet {

void DrawReadWriteSheetStd(Sheet& sheet);
void DrawReadWriteSheetMid(Sheet& sheet);
void DrawReadWriteSheetLow(Sheet& sheet);

}  // namespace quillet
