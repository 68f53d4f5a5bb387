#include "layouts/QuestionText.h"

#include <array>

namespace quillet {
namespace {

// clang-format off
const std::array<QuestionTextLayout, 9> kFamily = {{
  //   line 1          line 2          line 3        size  first x, y, step   tiers
  {{18, 17, 16}, {18, 26, 12}, {15, 35, 12}, 12, 19, 48, 19},
  {{18, 17, 16}, {18, 26, 12}, {15, 35, 12}, 12, 19, 48, 16},
  {{18, 17, 18}, {18, 26, 15}, {15, 34, 14}, 15, 19, 48, 19},
  {{18, 17, 18}, {18, 26, 15}, {15, 36, 15}, 14, 19, 47, 27, true, 94},
  {{18, 17, 18}, {18, 26, 15}, {15, 35, 15}, 15, 19, 48, 19},
  {{18, 17, 18}, {18, 26, 15}, {15, 36, 15}, 14, 19, 47, 26, true, 94},
  {{18, 17, 18}, {18, 26, 15}, {15, 35, 15}, 14, 19, 48, 19},
  {{18, 17, 18}, {18, 26, 15}, {15, 36, 15}, 14, 19, 46, 25, true, 94},
  {{35, 17, 18}, {35, 26, 15}, {53, 36, 10}, 14, 59, 47, 19},
}};
// clang-format on

}  // namespace

const QuestionTextLayout& questionTextLayout(int templateIndex) { return kFamily.at(templateIndex); }

void printQuestionText(Sheet& sheet, const QuestionTextLayout& layout) {
  sheet.dataLine(layout.line1.x, layout.line1.y, layout.line1.size);
  sheet.dataLine(layout.line2.x, layout.line2.y, layout.line2.size);
  sheet.dataLine(layout.line3.x, layout.line3.y, layout.line3.size);
  sheet.size(layout.questionSize);
  for (int k = 0; k < 10; ++k) {
    if (layout.tiers && k >= 5)
      sheet.dataLine(layout.secondRowX, layout.firstY + layout.step * (k - 5));
    else
      sheet.dataLine(layout.firstX, layout.firstY + layout.step * k);
  }
}

}  // namespace quillet
