#pragma once
// General worksheets: template 0 (answers on a separate sheet) and
// template 1 (answers at the sheet's own left end).

#include "layouts/Sheet.h"

namespace quillet {

void PrintQuestions0(Sheet& sheet);
void PrintQuestions1(Sheet& sheet);
void DrawFrame0(Sheet& sheet);
void DrawFrame1(Sheet& sheet);

}  // namespace quillet
