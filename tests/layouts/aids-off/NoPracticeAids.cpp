// The practice aids' drawing left out: in quillet_compose_without_aids, the
// guide lines and the models draw nothing, whatever the sheet's aids say.
// It stands in for layouts/GuideLines.cpp and layouts/PracticeModels.cpp.

#include "layouts/GuideLines.h"
#include "layouts/PracticeModels.h"

namespace quillet {

void drawGuideLines(Sheet&, const SquareColumns&) {}

void drawPracticeModels(Sheet&, const SquareColumns&) {}

}  // namespace quillet
