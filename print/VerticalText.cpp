#include "print/VerticalText.h"

#include "print/FontResolver.h"
#include "print/ShapingFont.h"
#include "print/VerticalLayout.h"

#include <QGlyphRun>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quillet {
namespace {

// No paper is longer than this; text beyond it can never show.
constexpr double kMaxPageExtentMm = 400;

// Italic slants the column: each glyph's right side (as read) moves down
// the column, the way a sideways Latin run leans in italic.
constexpr double kItalicSlant = 0.2;

// Bold for a family without a bold face: the outlines stroked in the text
// colour on top of the glyphs, which stay real text in a PDF.
constexpr double kEmboldenStroke = kEmUnits / 25;

void embolden(QPainter& painter, const PlacedRun& run) {
  QPainterPath outlines;
  for (qsizetype i = 0; i < run.glyphs.size(); ++i)
    outlines.addPath(run.font->outline(run.glyphs[i]).translated(run.positions[i]));
  painter.strokePath(outlines, QPen(painter.pen().color(), kEmboldenStroke, Qt::SolidLine, Qt::RoundCap,
                                    Qt::RoundJoin));
}

void paintRun(QPainter& painter, const PlacedRun& run) {
  QGlyphRun glyphs;
  glyphs.setRawFont(run.font->rawFont());
  glyphs.setGlyphIndexes(run.glyphs);
  glyphs.setPositions(run.positions);
  if (run.orientation == Orientation::Upright && !run.font->needsEmboldening()) {
    painter.drawGlyphRun(run.origin, glyphs);  // the common case, without a transform of its own
    return;
  }
  painter.save();
  painter.translate(run.origin);
  if (run.orientation == Orientation::Sideways) painter.rotate(90);
  painter.drawGlyphRun(QPointF(0, 0), glyphs);
  if (run.font->needsEmboldening()) embolden(painter, run);
  painter.restore();
}

// Underline runs along the right side of the column as read, where Japanese
// sets its side lines; strikeout runs down the middle.
void paintDecorations(QPainter& painter, const TextOp& op, const ColumnLayout& layout, const ShapingFont& font) {
  const double thickness = font.strokeThickness();
  const QColor color = QColor::fromRgb(op.color);
  if (op.font.underline)
    painter.fillRect(QRectF(kEmUnits - thickness, 0, thickness, layout.length), color);
  if (op.font.strikethru)
    painter.fillRect(QRectF((kEmUnits - thickness) / 2, 0, thickness, layout.length), color);
}

}  // namespace

void paintVerticalText(QPainter& painter, const TextOp& op) {
  const double em = op.font.sizePt * 25.4 / 72.0;
  if (!(em > 0) || em > kMaxPageExtentMm || !std::isfinite(op.x) || !std::isfinite(op.y)) return;
  if (op.x >= kMaxPageExtentMm || op.y >= kMaxPageExtentMm || op.y + em <= -kMaxPageExtentMm) return;

  const FontChain& fonts = FontChain::forName(op.font.name, op.font.bold);
  const ColumnLayout layout = layOutColumn(op.text, fonts, (kMaxPageExtentMm - op.x) / em * kEmUnits);
  if (layout.runs.empty()) return;

  painter.save();
  // Into the column frame: origin at the column's left edge as read (page
  // y + em) and the text's start, x across the column, y down it, one em
  // being kEmUnits.
  painter.translate(op.x, op.y + em);
  painter.rotate(-90);
  painter.scale(em / kEmUnits, em / kEmUnits);
  if (op.font.italic) {
    painter.translate(kEmUnits / 2, 0);
    painter.shear(0, kItalicSlant);
    painter.translate(-kEmUnits / 2, 0);
  }
  painter.setPen(QColor::fromRgb(op.color));
  for (const PlacedRun& run : layout.runs)
    if (!run.glyphs.isEmpty()) paintRun(painter, run);
  paintDecorations(painter, op, layout, *fonts.primary());
  painter.restore();
}

}  // namespace quillet
