#include "layouts/Module8.h"

namespace quillet {

// Sheets not drawn yet.
void DrawReadWriteSheetStd(Sheet&) {}
void DrawReadWriteSheetMid(Sheet&) {}
void DrawReadWriteSheetLow(Sheet&) {}

}  // namespace quillet
