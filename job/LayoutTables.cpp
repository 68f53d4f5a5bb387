#include "job/LayoutTables.h"

#include "layouts/Templates246.h"
#include "layouts/PracticeSquares.h"
#include "layouts/Templates357.h"
#include "layouts/Templates01.h"
#include "layouts/Template8FoldSheet.h"
#include "layouts/ReadingTests.h"
#include "layouts/ReadWriteSheets.h"

#include <array>

namespace quillet {
namespace {

const std::array<TemplateProcedures, 9> kTemplates = {{
    {PrintQuestions0, DrawFrame0, GradeBand::Std},  // 一般用紙１（別紙に解答）
    {PrintQuestions1, DrawFrame1, GradeBand::Std},  // 一般用紙２（用紙左端に解答）
    {PrintQuestions2, DrawFrame2, GradeBand::Low},  // 低学年用紙１
    {PrintQuestions3, DrawFrame3, GradeBand::Low},  // 低学年用紙２
    {PrintQuestions4, DrawFrame4, GradeBand::Mid},  // 中学年用紙１
    {PrintQuestions5, DrawFrame5, GradeBand::Mid},  // 中学年用紙２
    {PrintQuestions6, DrawFrame6, GradeBand::Std},  // 高学年用紙１
    {PrintQuestions7, DrawFrame7, GradeBand::Std},  // 高学年用紙２
    {PrintQuestions8, DrawFrame8, GradeBand::Std},  // 高学年用紙３（１枚で２回テスト）
}};

const ExtraSheetProcedures kLow{DrawPracticeSquaresLow, DrawReadingTestLow, DrawReadWriteSheetLow};
const ExtraSheetProcedures kMid{DrawPracticeSquaresMid, DrawReadingTestMid, DrawReadWriteSheetMid};
const ExtraSheetProcedures kStd{DrawPracticeSquaresStd, DrawReadingTestStd, DrawReadWriteSheetStd};

}  // namespace

const TemplateProcedures* templateProcedures(int templateIndex) {
  if (templateIndex < 0 || templateIndex >= int(kTemplates.size())) return nullptr;
  return &kTemplates[size_t(templateIndex)];
}

const ExtraSheetProcedures& extraSheetProcedures(GradeBand band) {
  switch (band) {
    case GradeBand::Low: return kLow;
    case GradeBand::Mid: return kMid;
    case GradeBand::Std: return kStd;
  }
  return kStd;
}

}  // namespace quillet
