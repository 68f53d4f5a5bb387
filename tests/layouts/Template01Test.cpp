// The general worksheets, templates 0 and 1: one frame, with columns 19 mm
// apart on template 0 and 16 mm apart on template 1.

#include "TemplateFrameTest.h"

namespace quillet::frametest {
namespace {

Ops generalFrame(double step) {
  Ops ops = kanjiLabels(11);
  for (int k = 0; k < 10; ++k) ops.push_back(T(N(k), 13, 48 + step * k, 12));
  append(ops, headerBox());
  for (int k = 0; k < 10; ++k) {
    ops.push_back(B(116, 43 + step * k, 160, 57 + step * k, 1, kSolid));
    ops.push_back(B(110, 43 + step * k, 116, 57 + step * k, 1, kSolid));
  }
  for (int k = 0; k < 10; ++k) ops.push_back(T(N(k), 111, 48 + step * k, 12));
  return ops;
}

TEST(Template01Frame, DrawsItsScriptInOrderWithoutReadingData) {
  const FrameScript scripts[] = {
      {0, [] { return generalFrame(19); }, 12, 1, kSolid},
      {1, [] { return generalFrame(16); }, 12, 1, kSolid},
  };
  for (const FrameScript& script : scripts) expectScript(script);
}

TEST(Template01Frame, WorkedFigures) {
  const WorkedFigure figures[] = {
      {0, Paper::A4, B(135.72, 250.38, 187.2, 266.76, 1, kSolid)},  // tenth answer box
      {1, Paper::B5, B(116, 187, 160, 201, 1, kSolid)},             // tenth answer box
      {1, Paper::B6, B(81.2, 130.9, 112, 140.7, 1, kSolid)},
      {1, Paper::B5, T("⑩", 13, 192, 12)},  // tenth number at the head of the columns
  };
  for (const WorkedFigure& figure : figures) expectWorkedFigure(figure);
}

}  // namespace
}  // namespace quillet::frametest
