#pragma once
// Which procedures draw each template and each extra sheet.

#include "layouts/Sheet.h"

namespace quillet {

using DrawProcedure = void (*)(Sheet&);

enum class GradeBand { Low, Mid, Std };

struct TemplateProcedures {
  DrawProcedure questions;
  DrawProcedure frame;
  GradeBand band;
};

// Template index 0..8; nullptr outside.
const TemplateProcedures* templateProcedures(int templateIndex);

struct ExtraSheetProcedures {
  DrawProcedure practiceSquares;
  DrawProcedure readingTest;
  DrawProcedure readWriteSheet;
};

const ExtraSheetProcedures& extraSheetProcedures(GradeBand band);

}  // namespace quillet
