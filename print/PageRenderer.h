#pragma once
// Paints the pages of a document on a Qt paint device. The only place,
// with VerticalText, that knows about device pixels and fonts.

#include "print/Document.h"

class QPainter;

namespace quillet {

// The printable area's corner on a PDF page: 100 pixels at 600 pixels per
// inch (4.233 mm) from the paper's top and left edges, a usual printer
// margin, the same on every paper.
inline constexpr double kPdfOriginMm = 100 * 25.4 / 600;
inline constexpr int kPdfDotsPerInch = 600;

// Paints one page. The painter's coordinates must be millimetres from the
// printable area's top-left corner; devicePixelsPerInch turns pen widths
// (device pixels) into millimetres.
void renderPage(QPainter& painter, const Page& page, double devicePixelsPerInch);

}  // namespace quillet
