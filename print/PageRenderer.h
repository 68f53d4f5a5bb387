#pragma once
// Draws the pages of a document with cairo, on any surface: a PDF, a
// printer's PDF, an image for the screen. The only place, with
// VerticalText, that knows about pens and fonts.

#include "print/Document.h"

#include <cairo.h>

namespace quillet {

// The printable area's corner on a PDF page: 100 pixels at 600 pixels per
// inch (4.233 mm) from the paper's top and left edges, a usual printer
// margin, the same on every paper.
inline constexpr double kPdfOriginMm = 100 * 25.4 / 600;

// Pen widths are dots of a 600-dpi printer: 6 dots draw 0.254 mm on every
// surface, never scaled with the resolution of the screen or the paper.
inline constexpr int kPenDotsPerInch = 600;

class RepeatedLines;

// Draws one page. The context's user space must be millimetres from the
// printable area's top-left corner; its state is left as it was. With
// repeated, the lines it knows are painted from their one drawing.
void renderPage(cairo_t* cr, const Page& page, RepeatedLines* repeated = nullptr);

// Draws one line or box, in the context's user space (millimetres).
void drawLineOp(cairo_t* cr, const LineOp& op);

}  // namespace quillet
