#include "support/GlyphCollisions.h"

#include "print/FontResolver.h"
#include "print/PageRenderer.h"
#include "print/ShapingFont.h"
#include "print/TextMarkLayout.h"
#include "print/VerticalLayout.h"

#include <QLineF>
#include <QRectF>

#include <algorithm>
#include <variant>
#include <vector>

namespace quillet::test {
namespace {

// The ink of a full-width glyph keeps about a tenth of an em from the
// edges of its square; em squares of neighbouring texts may touch.
constexpr double kInkInsetEm = 0.1;

struct GlyphBox {
  QRectF box;
  QString text;
};

// The boxes of a text's characters on the page, ruby included.
void addGlyphBoxes(const TextOp& op, std::vector<GlyphBox>* boxes, bool withMarks = true) {
  const double em = op.font.sizePt * 25.4 / 72.0;
  const ColumnLayout layout = layOutColumn(op.text, FontChain::forName(op.font.name, op.font.bold), 40000, op.pitch);
  std::vector<CharExtent> extents;
  for (size_t k = 0; k < layout.extents.size(); ++k) {
    const CodePointExtent& extent = layout.extents[k];
    extents.push_back({extent.start * em / kEmUnits, extent.end * em / kEmUnits});
    const double inset = kInkInsetEm * em;
    const QRectF box(op.x + extents.back().start + inset * op.pitch, op.y + inset,
                     (extents.back().end - extents.back().start) - 2 * inset * op.pitch, em - 2 * inset);
    if (box.width() > 0 && !QChar::isSpace(layout.codePoints[k])) boxes->push_back({box, op.text});
  }
  if (!withMarks) return;
  for (const DrawOp& mark : markOps(op, extents, kPenDotsPerInch))
    if (const auto* ruby = std::get_if<TextOp>(&mark)) addGlyphBoxes(*ruby, boxes, false);
}

bool segmentCrosses(const QLineF& line, const QRectF& box) {
  // Axis-parallel rules are all the sheets draw.
  if (line.x1() == line.x2()) {
    const double x = line.x1();
    return x > box.left() && x < box.right() && std::max(line.y1(), line.y2()) > box.top() &&
           std::min(line.y1(), line.y2()) < box.bottom();
  }
  const double y = line.y1();
  return y > box.top() && y < box.bottom() && std::max(line.x1(), line.x2()) > box.left() &&
         std::min(line.x1(), line.x2()) < box.right();
}

std::vector<QLineF> printedLines(const Page& page) {
  std::vector<QLineF> lines;
  for (const DrawOp& op : page.ops) {
    const auto* line = std::get_if<LineOp>(&op);
    if (!line) continue;
    if (!line->box) {
      lines.emplace_back(line->x1, line->y1, line->x2, line->y2);
      continue;
    }
    lines.emplace_back(line->x1, line->y1, line->x2, line->y1);
    lines.emplace_back(line->x2, line->y1, line->x2, line->y2);
    lines.emplace_back(line->x2, line->y2, line->x1, line->y2);
    lines.emplace_back(line->x1, line->y2, line->x1, line->y1);
  }
  return lines;
}

}  // namespace

QStringList collisions(const Page& page) {
  QStringList found;
  std::vector<std::vector<GlyphBox>> texts;
  for (const DrawOp& op : page.ops)
    if (const auto* text = std::get_if<TextOp>(&op)) {
      texts.emplace_back();
      addGlyphBoxes(*text, &texts.back());
    }
  const auto overlap = [](const std::vector<GlyphBox>& one, const std::vector<GlyphBox>& other) -> const GlyphBox* {
    for (const GlyphBox& a : one)
      for (const GlyphBox& b : other)
        if (a.box.intersects(b.box)) return &b;
    return nullptr;
  };
  for (size_t a = 0; a < texts.size(); ++a)
    for (size_t b = a + 1; b < texts.size(); ++b)
      if (const GlyphBox* hit = overlap(texts[a], texts[b]))
        found << QStringLiteral("「%1」と「%2」").arg(texts[a].front().text, hit->text);
  const std::vector<QLineF> lines = printedLines(page);
  for (const std::vector<GlyphBox>& text : texts)
    for (const GlyphBox& glyph : text)
      for (const QLineF& line : lines)
        if (segmentCrosses(line, glyph.box)) {
          found << QStringLiteral("「%1」に線").arg(glyph.text);
          break;
        }
  found.removeDuplicates();
  return found;
}

}  // namespace quillet::test
