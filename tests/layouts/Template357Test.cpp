// The second form of the graded worksheets, templates 3, 5 and 7: two tiers
// of five questions and a dotted practice grid at the far end of the sheet.

#include "TemplateFrameTest.h"

namespace quillet::frametest {
namespace {

Ops frame3() {
  Ops ops = kanaLabels("な");
  for (int k = 0; k < 5; ++k) ops.push_back(T(N(k), 13, 47 + 27 * k, 15));
  for (int k = 0; k < 5; ++k) ops.push_back(T(N(5 + k), 88, 47 + 27 * k, 15));
  append(ops, headerBox());
  for (int k = 0; k < 5; ++k) ops.push_back(B(30, 53 + 27 * k, 85, 71 + 27 * k, 3, kSolid));
  for (int k = 0; k < 5; ++k) ops.push_back(B(105, 53 + 27 * k, 160, 71 + 27 * k, 3, kSolid));
  // Seven whole 21-mm squares: the grid reaches x 162, past the header box.
  ops.push_back(B(15, 184, 162, 205, 1, kDot));
  for (double x : {36, 57, 78, 99, 120, 141}) ops.push_back(L(x, 184, x, 205, 1, kDot));
  ops.push_back(B(15, 207, 162, 228, 1, kDot));
  for (double x : {36, 57, 78, 99, 120, 141}) ops.push_back(L(x, 207, x, 228, 1, kDot));
  return ops;
}

Ops frame5() {
  Ops ops = kanaLabels("名");
  for (int k = 0; k < 5; ++k) ops.push_back(T(N(k), 13, 47 + 26 * k, 15));
  for (int k = 0; k < 5; ++k) ops.push_back(T(N(5 + k), 88, 47 + 26 * k, 15));
  ops.push_back(T("▽漢字れんしゅうをしましょう。", 15, 182, 15));
  append(ops, headerBox());
  for (int k = 0; k < 5; ++k) ops.push_back(B(35, 53 + 26 * k, 85, 71 + 26 * k, 3, kSolid));
  for (int k = 0; k < 5; ++k) ops.push_back(B(110, 53 + 26 * k, 160, 71 + 26 * k, 3, kSolid));
  // The first cell of each column is 19 mm long (15 to 34), the other seven 18.
  ops.push_back(B(15, 189, 160, 207, 1, kDot));
  for (double x : {34, 52, 70, 88, 106, 124, 142}) ops.push_back(L(x, 189, x, 207, 1, kDot));
  ops.push_back(B(15, 210, 160, 228, 1, kDot));
  for (double x : {34, 52, 70, 88, 106, 124, 142}) ops.push_back(L(x, 210, x, 228, 1, kDot));
  return ops;
}

Ops frame7() {
  Ops ops = kanjiLabels(12);
  for (int k = 0; k < 5; ++k) ops.push_back(T(N(k), 13, 46 + 25 * k, numberSize(k)));
  // "⑨" and "⑩" are the fourth and fifth of the lower tier.
  for (int k = 0; k < 5; ++k) ops.push_back(T(N(5 + k), 88, 46 + 25 * k, numberSize(5 + k)));
  ops.push_back(T("▽漢字練習をしましょう。", 15, 172, 15));
  append(ops, headerBox());
  for (int k = 0; k < 5; ++k) ops.push_back(B(35, 52 + 25 * k, 85, 68 + 25 * k, 3, kSolid));
  for (int k = 0; k < 5; ++k) ops.push_back(B(110, 52 + 25 * k, 160, 68 + 25 * k, 3, kSolid));
  for (double y : {179, 196, 213}) {
    ops.push_back(B(16, y, 160, y + 15, 1, kDot));
    for (double x : {32, 48, 64, 80, 96, 112, 128, 144}) ops.push_back(L(x, y, x, y + 15, 1, kDot));
  }
  return ops;
}

TEST(Template357Frame, DrawsItsScriptInOrderWithoutReadingData) {
  const FrameScript scripts[] = {
      {3, frame3, 15, 1, kDot},
      {5, frame5, 15, 1, kDot},
      {7, frame7, 15, 1, kDot},
  };
  for (const FrameScript& script : scripts) expectScript(script);
}

TEST(Template357Frame, WorkedFigures) {
  const WorkedFigure figures[] = {
      // The far corner of each grid.
      {3, Paper::B6, B(10.5, 144.9, 113.4, 159.6, 1, kDot)},
      {3, Paper::A4, B(17.55, 242.19, 189.54, 266.76, 1, kDot)},
      {5, Paper::B6, B(10.5, 147, 112, 159.6, 1, kDot)},
      {5, Paper::A4, B(17.55, 245.7, 187.2, 266.76, 1, kDot)},
      {7, Paper::B6, B(11.2, 149.1, 112, 159.6, 1, kDot)},
      {7, Paper::A4, B(18.72, 249.21, 187.2, 266.76, 1, kDot)},
      // Template 7's "⑩", one point larger, on A4.
      {7, Paper::A4, T("⑩", 102.96, 170.82, 17.55)},
  };
  for (const WorkedFigure& figure : figures) expectWorkedFigure(figure);
}

}  // namespace
}  // namespace quillet::frametest
