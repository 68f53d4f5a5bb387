#pragma once
// Vertical Japanese text: each full-width character upright in its em square
// when the sheet is turned 90 degrees clockwise.

#include "print/Document.h"

class QPainter;

namespace quillet {

// Paints a text whose band is y..y+h (h the em size in mm) starting at x and
// running along +x. The painter's units are millimetres. Fonts are found and
// cached on first use, without locks: call it from the user-interface thread.
void paintVerticalText(QPainter& painter, const TextOp& op);

}  // namespace quillet
