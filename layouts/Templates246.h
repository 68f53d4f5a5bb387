#pragma once
// Worksheets of the low, middle and high grades, first form: templates 2, 4 and 6.

#include "layouts/Sheet.h"

namespace quillet {

void PrintQuestions2(Sheet& sheet);
void PrintQuestions4(Sheet& sheet);
void PrintQuestions6(Sheet& sheet);
void DrawFrame2(Sheet& sheet);
void DrawFrame4(Sheet& sheet);
void DrawFrame6(Sheet& sheet);

}  // namespace quillet
