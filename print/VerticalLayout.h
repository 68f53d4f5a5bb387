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
  QPointF origin;
  QList<quint32> glyphs;
  QList<QPointF> positions;  // glyph origins in the run's frame
};

struct ColumnLayout {
  std::vector<PlacedRun> runs;
  double length = 0;  // how far down the column the text reaches
};

// Shapes a text for a column. Characters no font has leave their space
// empty. Layout stops once the text has run past maxLength, so a text far
// longer than the paper costs no more than one that fills it.
ColumnLayout layOutColumn(const QString& text, const FontChain& fonts, double maxLength);

}  // namespace quillet
