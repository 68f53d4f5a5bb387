#pragma once
// A page drawn for the screen: into pixels the caller owns, at any
// resolution, upright as printed or turned as the sheet is read.

#include "print/Document.h"

namespace quillet {

// The pixel size of a whole sheet of the paper at dotsPerInch, turned or not.
struct PixelSize {
  int width = 0, height = 0;
};
PixelSize sheetPixelSize(Paper paper, double dotsPerInch, bool turnedAsRead);

// Draws a page on white paper into a buffer of width x height pixels in
// cairo's ARGB32 format (32-bit native-endian premultiplied 0xAARRGGBB,
// which is QImage::Format_ARGB32_Premultiplied), `stride` bytes per row.
// The sheet's top-left corner is the buffer's top-left corner and one inch
// is dotsPerInch pixels; a buffer of sheetPixelSize() holds the sheet
// exactly, a smaller one shows its top-left part. The printable area's
// corner is kPdfOriginMm from the sheet's edges, as in a PDF. With
// turnedAsRead the sheet is turned 90 degrees clockwise, as a reader holds
// it for vertical text: the sheet's left edge is then at the buffer's top.
// Pen widths stay 600-dpi dots at every resolution.
void renderPageToBuffer(unsigned char* argb32, int width, int height, int stride, const Page& page, Paper paper,
                        double dotsPerInch, bool turnedAsRead);

}  // namespace quillet
