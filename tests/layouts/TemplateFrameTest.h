#pragma once
// What the worksheet frame tests look at: the operations one frame draws on
// a sheet with no working copy, expected operations written out with their
// own size and pen, and a comparison that names the first difference.

#include "layouts/Sheet.h"
#include "print/Document.h"
#include "job/TemplateCatalogue.h"
#include "job/ComposeSheets.h"
#include "print/PrintSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace quillet::frametest {

inline constexpr double kTolerance = 1e-6;

inline double scaleOf(Paper paper) { return paperScale(paper); }

// One frame drawn on its own, and the surface state it leaves.
struct DrawnFrame {
  std::vector<DrawOp> ops;
  double fontSize = 0;
  int penWidth = 0;
  int penStyle = 0;
};

// Draws the frame of a template with no working copy: a frame that tried to
// read data would throw. The surface starts with a pen and size that no
// frame uses, so anything a frame forgets to set shows up.
inline DrawnFrame drawFrame(int templateIndex, Paper paper) {
  PrintSurface surface;
  surface.FontName = QString::fromUtf8(kDefaultPrintFont);
  surface.FontSize = 99;
  surface.DrawWidth = 42;
  surface.DrawStyle = 7;
  Sheet sheet(surface, paper, nullptr);
  templateEntry(templateIndex)->frame(sheet);
  DrawnFrame out;
  out.fontSize = surface.FontSize;
  out.penWidth = surface.DrawWidth;
  out.penStyle = surface.DrawStyle;
  surface.EndDoc();
  std::vector<Document> documents = surface.takeDocuments();
  if (documents.size() == 1 && documents[0].pages.size() == 1) out.ops = documents[0].pages[0].ops;
  return out;
}

// Expected operations, in base millimetres and points, each with its size or pen.
inline DrawOp T(const char* text, double x, double y, double size) {
  TextOp t;
  t.x = x;
  t.y = y;
  t.text = QString::fromUtf8(text);
  t.font.name = QString::fromUtf8(kDefaultPrintFont);
  t.font.sizePt = size;
  return t;
}
inline DrawOp T(const QString& text, double x, double y, double size) {
  DrawOp op = T("", x, y, size);
  std::get<TextOp>(op).text = text;
  return op;
}
inline DrawOp L(double x1, double y1, double x2, double y2, int width, int style) {
  return LineOp{x1, y1, x2, y2, kBlack, width, style, false};
}
inline DrawOp B(double x1, double y1, double x2, double y2, int width, int style) {
  return LineOp{x1, y1, x2, y2, kBlack, width, style, true};
}

// The base operation as the surface receives it on a paper of scale s:
// coordinates and sizes times s, pen widths as they are.
inline DrawOp scaled(DrawOp op, double s) {
  if (auto* t = std::get_if<TextOp>(&op)) {
    t->x *= s;
    t->y *= s;
    t->font.sizePt *= s;
  } else if (auto* l = std::get_if<LineOp>(&op)) {
    l->x1 *= s;
    l->y1 *= s;
    l->x2 *= s;
    l->y2 *= s;
  }
  return op;
}

inline bool near(double a, double b) { return std::abs(a - b) <= kTolerance; }

inline bool sameOp(const DrawOp& a, const DrawOp& b) {
  if (a.index() != b.index()) return false;
  if (const auto* ta = std::get_if<TextOp>(&a)) {
    const auto& tb = std::get<TextOp>(b);
    return ta->text == tb.text && near(ta->x, tb.x) && near(ta->y, tb.y) &&
           near(ta->font.sizePt, tb.font.sizePt) && ta->font.name == tb.font.name &&
           ta->color == tb.color;
  }
  const auto& la = std::get<LineOp>(a);
  const auto& lb = std::get<LineOp>(b);
  return la.box == lb.box && near(la.x1, lb.x1) && near(la.y1, lb.y1) && near(la.x2, lb.x2) &&
         near(la.y2, lb.y2) && la.width == lb.width && la.style == lb.style && la.color == lb.color;
}

inline std::string describe(const DrawOp& op) {
  std::ostringstream out;
  if (const auto* t = std::get_if<TextOp>(&op)) {
    out << "Text \"" << t->text.toStdString() << "\" at (" << t->x << ", " << t->y << ") size "
        << t->font.sizePt;
  } else {
    const auto& l = std::get<LineOp>(op);
    out << (l.box ? "Box (" : "Line (") << l.x1 << ", " << l.y1 << ")-(" << l.x2 << ", " << l.y2
        << ") width " << l.width << (l.style == kDot ? " dot" : l.style == kSolid ? " solid" : " ?")
        << (l.color == kBlack ? "" : " not black");
  }
  return out.str();
}

// The whole sequence, in order; names the first operation that differs.
inline ::testing::AssertionResult sameSequence(const std::vector<DrawOp>& actual,
                                               const std::vector<DrawOp>& expected) {
  const size_t common = std::min(actual.size(), expected.size());
  for (size_t i = 0; i < common; ++i)
    if (!sameOp(actual[i], expected[i]))
      return ::testing::AssertionFailure() << "operation " << i << " is " << describe(actual[i])
                                           << ", expected " << describe(expected[i]);
  if (actual.size() != expected.size())
    return ::testing::AssertionFailure()
           << actual.size() << " operations, expected " << expected.size() << "; first extra: "
           << describe(actual.size() > common ? actual[common] : expected[common]);
  return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult contains(const std::vector<DrawOp>& ops, const DrawOp& wanted) {
  for (const DrawOp& op : ops)
    if (sameOp(op, wanted)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "no " << describe(wanted);
}

// Pieces that several sheets share, as the surface should receive them on B5.

inline QString N(int k) { return circledNumber(k); }
// "①" to "⑧" at 14, "⑨" and "⑩" one point larger.
inline double numberSize(int k) { return k < 8 ? 14 : 15; }

using Ops = std::vector<DrawOp>;

inline void append(Ops& ops, const Ops& more) { ops.insert(ops.end(), more.begin(), more.end()); }

// The header box of templates 0 to 7.
inline Ops headerBox() {
  return {L(15, 15, 160, 15, 6, kSolid), L(15, 15, 15, 33, 6, kSolid), L(15, 33, 160, 33, 6, kSolid),
          L(160, 15, 160, 33, 6, kSolid), L(79, 15, 79, 33, 6, kSolid),  L(85, 15, 85, 33, 3, kSolid),
          L(143, 15, 143, 33, 3, kSolid)};
}

// なまえ or 名まえ, then てん.
inline Ops kanaLabels(const char* first) {
  return {T("え", 80, 17, 12), T("ま", 80, 22, 12), T(first, 80, 27, 12), T("ん", 156, 16, 9),
          T("て", 156, 19, 9)};
}

// 名前 and 点.
inline Ops kanjiLabels(double size) {
  return {T("前", 80, 18, size), T("名", 80, 26, size), T("点", 155, 16, size)};
}

// One frame's whole drawing on B5 and the size and pen it leaves behind.
struct FrameScript {
  int templateIndex;
  std::function<Ops()> expectedOnB5;
  double fontSizeAtEnd;
  int penWidthAtEnd;
  int penStyleAtEnd;
};

inline void expectScript(const FrameScript& script) {
  SCOPED_TRACE("template " + std::to_string(script.templateIndex));
  DrawnFrame drawn;
  ASSERT_NO_THROW(drawn = drawFrame(script.templateIndex, Paper::B5)) << "the frame read data";
  EXPECT_TRUE(sameSequence(drawn.ops, script.expectedOnB5()));
  EXPECT_NEAR(drawn.fontSize, script.fontSizeAtEnd, kTolerance);
  EXPECT_EQ(drawn.penWidth, script.penWidthAtEnd);
  EXPECT_EQ(drawn.penStyle, script.penStyleAtEnd);
}

// A figure worked out for one paper: an operation as the surface receives it.
struct WorkedFigure {
  int templateIndex;
  Paper paper;
  DrawOp expected;
};

inline void expectWorkedFigure(const WorkedFigure& row) {
  SCOPED_TRACE("template " + std::to_string(row.templateIndex) + " on " +
               paperName(row.paper).toStdString());
  EXPECT_TRUE(contains(drawFrame(row.templateIndex, row.paper).ops, row.expected));
}

}  // namespace quillet::frametest
