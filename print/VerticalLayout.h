#pragma once
// Where every glyph of a vertical text goes in its column. The column frame
// is the text as read: x across the column from its left edge (0) to its
// right edge (kEmUnits), y down the column from the text's start.

#include "print/VerticalRuns.h"

#include <QList>
#include <QPointF>

#include <vector>

namespace quillet {

struct PlacedRun {
  const ShapingFont* font = nullptr;
  Orientation orientation = Orientation::Upright;
  // Upright runs: the centre of the column at the run's start. Sideways
  // runs: the start of their baseline; the run's frame is turned 90 degrees
  // clockwise, so its x runs down the column and its ascent points right.
  // Runs across the column: the start of their baseline, not turned.
  QPointF origin;
  QList<quint32> glyphs;
  QList<QPointF> positions;  // glyph origins in the run's frame
  // For each glyph, the code point (index into ColumnLayout::codePoints) it
  // was shaped from; a glyph made of several code points names the first.
  QList<quint32> clusters;
  // The code points the run was shaped from: [textStart, textEnd).
  size_t textStart = 0, textEnd = 0;
  // Across the column, a pair wider than the column is narrowed to it.
  double squeeze = 1;
};

// Where one code point lies along the column, in layout units from the
// text's start. Code points shaped together (a base and its marks) share
// their cluster's extent; those beyond the laid-out part have start == end
// == length.
struct CodePointExtent {
  double start = 0, end = 0;
};

struct ColumnLayout {
  std::vector<PlacedRun> runs;
  double length = 0;  // how far down the column the text reaches
  // The text as set (printableCodePoints: controls and broken surrogates
  // left out) and, for each of its code points, its extent.
  std::u32string codePoints;
  std::vector<CodePointExtent> extents;
};

// Shapes a text for a column. Characters no font has leave their space
// empty. Layout stops once the text has run past maxLength, so a text far
// longer than the paper costs no more than one that fills it. A pitch below
// 1 sets every glyph that much closer to the one before (TextOp::pitch).
ColumnLayout layOutColumn(const QString& text, const FontChain& fonts, double maxLength, double pitch = 1);

}  // namespace quillet
