#include "app/preview/PageImage.h"

#include "print/PageRenderer.h"

#include <QPainter>

#include <cmath>

namespace quillet {

QImage renderPageImage(const Page& page, Paper paper, double dpi, bool turnedAsRead) {
  const QSizeF paperMm = paperSizeMm(paper);
  const double pxPerMm = dpi / 25.4;
  const QSize portrait(int(std::lround(paperMm.width() * pxPerMm)), int(std::lround(paperMm.height() * pxPerMm)));
  QImage image(turnedAsRead ? portrait.transposed() : portrait, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  if (turnedAsRead) {
    // The portrait page's top edge becomes the right edge.
    painter.translate(image.width(), 0);
    painter.rotate(90);
  }
  painter.scale(pxPerMm, pxPerMm);
  painter.translate(kPdfOriginMm, kPdfOriginMm);
  // Pen widths are device pixels of the PDF and the printer, not of the
  // screen: a picture of the PDF shows lines as thin as they print.
  renderPage(painter, page, kPdfDotsPerInch);
  painter.end();
  return image;
}

}  // namespace quillet
