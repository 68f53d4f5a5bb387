// Template 8, two tests on one sheet: a header box with a score cell at each
// end, dotted second-test boxes, a fold line and heavy first-test boxes.

#include "TemplateFrameTest.h"

namespace quillet::frametest {
namespace {

Ops frame8() {
  // "点 " at the foot keeps its trailing space.
  Ops ops = {T("前", 97, 18, 12), T("名", 97, 26, 12), T("点", 27, 16, 12), T("点 ", 155, 16, 12)};
  for (int k = 0; k < 10; ++k) ops.push_back(T(N(k), 53, 47 + 19 * k, numberSize(k)));
  append(ops, {T("〈二回目のテスト〉", 15, 36, 10), T("〈一回目のテスト〉", 125, 36, 10),
               T("▽二回目のテストは、点線で折りましょう→", 53, 226, 9)});
  append(ops, {L(15, 15, 160, 15, 6, kSolid), L(15, 15, 15, 33, 6, kSolid), L(15, 33, 160, 33, 6, kSolid),
               L(160, 15, 160, 33, 6, kSolid), L(32, 15, 32, 33, 6, kSolid), L(96, 15, 96, 33, 6, kSolid),
               L(143, 15, 143, 33, 6, kSolid), L(102, 15, 102, 33, 3, kSolid)});
  ops.push_back(L(122, 42, 122, 229, 1, kDot));
  for (int k = 0; k < 10; ++k) ops.push_back(B(15, 42 + 19 * k, 50, 57 + 19 * k, 1, kDot));
  for (int k = 0; k < 10; ++k) ops.push_back(B(125, 42 + 19 * k, 160, 57 + 19 * k, 5, kSolid));
  return ops;
}

TEST(Template8Frame, DrawsItsScriptInOrderWithoutReadingData) {
  expectScript({8, frame8, 9, 5, kSolid});
}

TEST(Template8Frame, WorkedFigures) {
  const WorkedFigure figures[] = {
      // The fold line's far end.
      {8, Paper::B6, L(85.4, 29.4, 85.4, 160.3, 1, kDot)},
      {8, Paper::A4, L(142.74, 49.14, 142.74, 267.93, 1, kDot)},
      // The fold instruction at 6.3 points on B6.
      {8, Paper::B6, T("▽二回目のテストは、点線で折りましょう→", 37.1, 158.2, 6.3)},
      // Heavy cross line of the divided header box and a first-test box on A4.
      {8, Paper::A4, L(37.44, 17.55, 37.44, 38.61, 6, kSolid)},
      {8, Paper::A4, B(146.25, 49.14, 187.2, 66.69, 5, kSolid)},
  };
  for (const WorkedFigure& figure : figures) expectWorkedFigure(figure);
}

}  // namespace
}  // namespace quillet::frametest
