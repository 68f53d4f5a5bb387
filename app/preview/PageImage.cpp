#include "app/preview/PageImage.h"

#include "print/PageRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace quillet {
namespace {

// Pen widths are device pixels of the PDF and the printer (600 per inch),
// finer than a screen's pixels: the thin lines of the sheets (1/600 inch)
// would show as a faint grey, or not at all. As PDF viewers do, a line is
// drawn at least one pixel of the picture wide; wider lines keep their
// width. Widths are whole numbers, so they are counted in quarters of a
// PDF pixel to come close to one picture pixel at any resolution.
constexpr int kWidthSteps = 4;

Page withVisibleLines(const Page& page, double dpi) {
  const int onePixel = int(std::ceil(kPdfDotsPerInch * kWidthSteps / dpi));
  Page visible = page;
  for (DrawOp& op : visible.ops)
    if (auto* line = std::get_if<LineOp>(&op)) line->width = std::max(line->width * kWidthSteps, onePixel);
  return visible;
}

}  // namespace

QImage renderPageImage(const Page& page, Paper paper, double dpi, bool turnedAsRead) {
  const QSizeF paperMm = paperSizeMm(paper);
  const double pxPerMm = dpi / 25.4;
  const QSize portrait(int(std::lround(paperMm.width() * pxPerMm)), int(std::lround(paperMm.height() * pxPerMm)));
  QImage image(turnedAsRead ? portrait.transposed() : portrait, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  if (turnedAsRead) {
    // The portrait page's top edge becomes the right edge. Turning the
    // painter rather than the finished picture costs nothing per pixel.
    painter.translate(image.width(), 0);
    painter.rotate(90);
  }
  painter.scale(pxPerMm, pxPerMm);
  painter.translate(kPdfOriginMm, kPdfOriginMm);
  renderPage(painter, withVisibleLines(page, dpi), kPdfDotsPerInch * kWidthSteps);
  painter.end();
  return image;
}

}  // namespace quillet
