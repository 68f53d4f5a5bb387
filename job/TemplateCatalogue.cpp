#include "job/TemplateCatalogue.h"

#include "layouts/PracticeSquares.h"
#include "layouts/ReadWriteSheets.h"
#include "layouts/ReadingTests.h"
#include "layouts/Template8FoldSheet.h"
#include "layouts/Templates01.h"
#include "layouts/Templates246.h"
#include "layouts/Templates357.h"

#include <array>

namespace quillet {
namespace {

using enum GradeBand;
using enum AnswerSheet;

// clang-format off
const std::array<TemplateEntry, 9> kTemplates = {{
    {0, "一般用紙１（別紙に解答）",           Std, PrintQuestions0, DrawFrame0, AnswerCopy,  false},
    {1, "一般用紙２（用紙左端に解答）",       Std, PrintQuestions1, DrawFrame1, AnswerStrip, false},
    {2, "低学年用紙１",                       Low, PrintQuestions2, DrawFrame2, AnswerPage,  false},
    {3, "低学年用紙２",                       Low, PrintQuestions3, DrawFrame3, AnswerPage,  true},
    {4, "中学年用紙１",                       Mid, PrintQuestions4, DrawFrame4, AnswerPage,  false},
    {5, "中学年用紙２",                       Mid, PrintQuestions5, DrawFrame5, AnswerPage,  true},
    {6, "高学年用紙１",                       Std, PrintQuestions6, DrawFrame6, AnswerPage,  false},
    {7, "高学年用紙２",                       Std, PrintQuestions7, DrawFrame7, AnswerPage,  false},
    {8, "高学年用紙３（１枚で２回テスト）",   Std, PrintQuestions8, DrawFrame8, AnswerPage,  false},
}};
// clang-format on

const ExtraSheetProcedures kLow{DrawPracticeSquaresLow, DrawReadingTestLow, DrawReadWriteSheetLow};
const ExtraSheetProcedures kMid{DrawPracticeSquaresMid, DrawReadingTestMid, DrawReadWriteSheetMid};
const ExtraSheetProcedures kStd{DrawPracticeSquaresStd, DrawReadingTestStd, DrawReadWriteSheetStd};

}  // namespace

std::span<const TemplateEntry> templateCatalogue() { return kTemplates; }

const TemplateEntry* templateEntry(int templateIndex) {
  if (templateIndex < 0 || templateIndex >= int(kTemplates.size())) return nullptr;
  return &kTemplates[size_t(templateIndex)];
}

int templateCount() { return int(kTemplates.size()); }

QStringList templateNames() {
  QStringList names;
  for (const TemplateEntry& entry : kTemplates) names << entry.displayName();
  return names;
}

const ExtraSheetProcedures& extraSheetProcedures(GradeBand band) {
  switch (band) {
    case Low: return kLow;
    case Mid: return kMid;
    case Std: return kStd;
  }
  return kStd;
}

}  // namespace quillet
