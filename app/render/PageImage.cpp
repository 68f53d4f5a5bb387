#include "app/render/PageImage.h"

#include "print/PageRaster.h"

namespace quillet {

QImage renderPageImage(const Page& page, Paper paper, double dotsPerInch, bool turnedAsRead) {
  const PixelSize size = sheetPixelSize(paper, dotsPerInch, turnedAsRead);
  // cairo draws straight into the image's own pixels: the two formats agree.
  QImage image(size.width, size.height, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return image;
  renderPageToBuffer(image.bits(), image.width(), image.height(), int(image.bytesPerLine()), page, paper,
                     dotsPerInch, turnedAsRead);
  return image;
}

}  // namespace quillet
