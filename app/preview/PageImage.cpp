#include "app/preview/PageImage.h"

#include "print/PageRaster.h"
#include "print/PageRenderer.h"

#include <algorithm>
#include <cmath>

namespace quillet {
namespace {

// Pen widths are dots of the PDF and the printer (600 per inch), finer than
// a screen's pixels: the sheets' thinnest lines would show as a faint grey,
// or not at all. As PDF viewers do, a line is drawn at least one pixel of
// the picture wide, and a dotted line finer than a pixel, whose dots would
// be fainter than the eye can see, as a solid one; wider lines keep their
// width and pen.
Page withVisibleLines(const Page& page, double dotsPerInch) {
  const int onePixel = int(std::ceil(kPenDotsPerInch / dotsPerInch));
  if (onePixel <= 1) return page;
  Page visible = page;
  for (DrawOp& op : visible.ops)
    if (auto* line = std::get_if<LineOp>(&op); line && line->width < onePixel) {
      line->width = onePixel;
      line->style = kSolid;
    }
  return visible;
}

}  // namespace

QImage renderPageImage(const Page& page, Paper paper, double dotsPerInch, bool turnedAsRead) {
  const PixelSize size = sheetPixelSize(paper, dotsPerInch, turnedAsRead);
  // cairo draws straight into the image's own pixels: the two formats agree.
  QImage image(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  renderPageToBuffer(image.bits(), image.width(), image.height(), int(image.bytesPerLine()),
                     withVisibleLines(page, dotsPerInch), paper,
                     dotsPerInch, turnedAsRead);
  return image;
}

}  // namespace quillet
