#pragma once
// The circled question numbers of the worksheets whose numbers are not all
// one size.

#include "layouts/Sheet.h"

namespace quillet {

// N(k) at (x, y), with the size set right before it: 14 for "①" to "⑧",
// one point larger for "⑨" and "⑩".
void printQuestionNumber(Sheet& sheet, int k, double x, double y);

}  // namespace quillet
