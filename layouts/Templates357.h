#pragma once
// Worksheets of the low, middle and high grades, second form: templates 3, 5 and 7.

#include "layouts/Sheet.h"

namespace quillet {

void PrintQuestions3(Sheet& sheet);
void PrintQuestions5(Sheet& sheet);
void PrintQuestions7(Sheet& sheet);
void DrawFrame3(Sheet& sheet);
void DrawFrame5(Sheet& sheet);
void DrawFrame7(Sheet& sheet);

}  // namespace quillet
