#pragma once
// Template 8: one sheet for two tests.

#include "layouts/Sheet.h"

namespace quillet {

void PrintQuestions8(Sheet& sheet);
void DrawFrame8(Sheet& sheet);

}  // namespace quillet
