#include "layouts/Module3.h"

namespace quillet {

// Sheets not drawn yet.
void DrawPracticeSquaresStd(Sheet&) {}
void DrawPracticeSquaresMid(Sheet&) {}
void DrawPracticeSquaresLow(Sheet&) {}

}  // namespace quillet
