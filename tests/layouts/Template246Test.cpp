// The first form of the graded worksheets, templates 2, 4 and 6: ten columns
// side by side, each with a heavy answer box and a dotted practice box.

#include "TemplateFrameTest.h"

namespace quillet::frametest {
namespace {

// After the labels: numbers, instruction, header box, then the answer and
// practice boxes over y top..bottom of the first column.
Ops sideBySide(const Ops& labels, const Ops& instruction, double top, double bottom) {
  Ops ops = labels;
  for (int k = 0; k < 10; ++k) ops.push_back(T(N(k), 13, 48 + 19 * k, numberSize(k)));
  append(ops, instruction);
  append(ops, headerBox());
  for (int k = 0; k < 10; ++k) ops.push_back(B(85, top + 19 * k, 120, bottom + 19 * k, 5, kSolid));
  for (int k = 0; k < 10; ++k) ops.push_back(B(125, top + 19 * k, 160, bottom + 19 * k, 1, kDot));
  return ops;
}

TEST(Template246Frame, DrawsItsScriptInOrderWithoutReadingData) {
  const FrameScript scripts[] = {
      {2,
       [] {
         return sideBySide(kanaLabels("な"),
                           {T("▽もういちど", 125, 34, 9), T("れんしゅうしよう。", 132, 37, 9)}, 41, 58);
       },
       9, 1, kDot},
      {4,
       [] {
         return sideBySide(kanaLabels("名"),
                           {T("▽もう一度", 125, 34, 9), T("れんしゅうしよう。", 132, 37, 9)}, 42, 57);
       },
       9, 1, kDot},
      {6, [] { return sideBySide(kanjiLabels(12), {T("▽もう一度練習しよう。", 125, 36, 9)}, 42, 57); },
       9, 1, kDot},
  };
  for (const FrameScript& script : scripts) expectScript(script);
}

TEST(Template246Frame, WorkedFigures) {
  const WorkedFigure figures[] = {
      // The size-9 score mark and instruction print at 6.3 points on B6.
      {2, Paper::B6, T("ん", 109.2, 11.2, 6.3)},
      {4, Paper::B6, T("て", 109.2, 13.3, 6.3)},
      {6, Paper::B6, T("▽もう一度練習しよう。", 87.5, 25.2, 6.3)},
      // Heavy answer boxes keep pen width 5 on A4; "⑩" is one point larger.
      {4, Paper::A4, B(99.45, 49.14, 140.4, 66.69, 5, kSolid)},
      {6, Paper::A4, T("⑩", 15.21, 256.23, 17.55)},
  };
  for (const WorkedFigure& figure : figures) expectWorkedFigure(figure);
}

}  // namespace
}  // namespace quillet::frametest
