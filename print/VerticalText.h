#pragma once
// Vertical Japanese text: each full-width character upright in its em square
// when the sheet is turned 90 degrees clockwise.

#include "print/Document.h"
#include "print/TextMarkLayout.h"

#include <cairo.h>

#include <vector>

namespace quillet {

// Draws a text whose band is y..y+h (h the em size in mm) starting at x and
// running along +x. The context's user space is millimetres. Every glyph is
// shown with the characters it was shaped from, so a PDF's text reads as it
// prints. Fonts are found and cached on first use, without locks: call it
// from one thread only.
// When extents is given, it receives where each code point of the text
// stands along the column, in millimetres from op.x.
void drawVerticalText(cairo_t* cr, const TextOp& op, std::vector<CharExtent>* extents = nullptr);

}  // namespace quillet
