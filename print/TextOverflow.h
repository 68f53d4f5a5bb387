#pragma once
// Texts that run off the page. A line is printed whole, so a title or a
// question far longer than its column runs past the paper's edge and is cut
// off by the printer; the preview and the command line warn about such texts.

#include "print/Document.h"

#include <QRectF>
#include <QString>

#include <vector>

namespace quillet {

// The printable area in page coordinates: from the printable origin (the
// same margin of kPdfOriginMm on every side) to the opposite margin.
QRectF printableAreaMm(Paper paper);

// Where a text's glyphs reach on the page, in millimetres: its band across,
// and along it as far as the laid-out column goes (measured no further than
// just past the paper's end, so a text of any length costs the same).
QRectF textExtentMm(const TextOp& op, Paper paper);

// Whether a text's glyphs leave the printable area of its paper.
bool textLeavesPage(const TextOp& op, Paper paper);

// The extents of the texts of a page that leave the printable area, in
// drawing order.
std::vector<QRectF> overflowingTexts(const Page& page, Paper paper);

// How many texts of these documents leave the printable area.
int countOverflowingTexts(const std::vector<Document>& documents);

// "2 行が用紙からはみ出しています"
QString overflowWarning(int count);

}  // namespace quillet
