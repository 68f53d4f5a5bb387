#pragma once
// Fitting a text into the place it has along its column. A text that fits
// is set as the font sets it; a longer one is condensed, first by setting
// its glyphs closer (down to kClosestPitch, where the ink of full-width
// glyphs would start to touch) and past that by setting them smaller, until
// the whole text takes kMostCondensed of its natural length. A text that
// needs more than that is drawn at kMostCondensed and reported: shrinking
// it further would make it unreadable for the children it is meant for.

#include "print/Document.h"

namespace quillet {

inline constexpr double kClosestPitch = 0.9;
inline constexpr double kMostCondensed = 0.7;

struct ColumnFit {
  double pitch = 1;  // TextOp::pitch
  double scale = 1;  // of the font size
  bool fits = true;  // false: condensed as far as allowed and still too long
  bool condensed() const { return pitch != 1 || scale != 1; }
  // The share of its natural length the text takes.
  double share() const { return pitch * scale; }
};

ColumnFit fitAlongColumn(double naturalMm, double roomMm);

// How far a text reaches along its column as its font sets it, in
// millimetres; measured no further than about reachMm.
double columnLengthMm(const TextOp& op, double reachMm);

}  // namespace quillet
