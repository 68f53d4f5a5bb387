#include "layouts/Module7.h"

namespace quillet {

// Sheets not drawn yet.
void DrawReadingTestStd(Sheet&) {}
void DrawReadingTestMid(Sheet&) {}
void DrawReadingTestLow(Sheet&) {}

}  // namespace quillet
