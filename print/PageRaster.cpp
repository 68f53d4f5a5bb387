#include "print/PageRaster.h"

#include "print/PageRenderer.h"

#include <cairo.h>

#include <cmath>

namespace quillet {

PixelSize sheetPixelSize(Paper paper, double dotsPerInch, bool turnedAsRead) {
  const QSizeF mm = paperSizeMm(paper);
  const int across = int(std::lround(mm.width() * dotsPerInch / 25.4));
  const int down = int(std::lround(mm.height() * dotsPerInch / 25.4));
  return turnedAsRead ? PixelSize{down, across} : PixelSize{across, down};
}

void renderPageToBuffer(unsigned char* argb32, int width, int height, int stride, const Page& page, Paper paper,
                        double dotsPerInch, bool turnedAsRead) {
  if (!argb32 || width <= 0 || height <= 0 || !(dotsPerInch > 0)) return;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(argb32, CAIRO_FORMAT_ARGB32, width, height, stride);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  const double pixelsPerMm = dotsPerInch / 25.4;
  if (turnedAsRead) {
    // Clockwise: the sheet's bottom edge comes to the buffer's left.
    cairo_translate(cr, paperSizeMm(paper).height() * pixelsPerMm, 0);
    cairo_rotate(cr, M_PI / 2);
  }
  cairo_scale(cr, pixelsPerMm, pixelsPerMm);
  cairo_translate(cr, kPdfOriginMm, kPdfOriginMm);
  renderPage(cr, page);
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
}

}  // namespace quillet
