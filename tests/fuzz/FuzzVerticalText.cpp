// Any text in any font attributes, shaped and drawn vertically by cairo,
// into an image and into a PDF (whose text layer maps glyphs to characters).

#include "print/PdfOutput.h"
#include "print/VerticalText.h"

#include <cairo.h>

#include <cstdint>
#include <cstdlib>

using namespace quillet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 300);
  const uint8_t flags = data[0];
  const uint8_t sizeByte = data[1];
  // The rest as UTF-16 units: unpaired surrogates and controls included.
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(data + 2), qsizetype((size - 2) / 2));
  TextOp op;
  op.x = (flags & 0x40) ? -5 : 10;
  op.y = 20;
  op.text = text;
  op.font.name = (flags & 0x20) ? QStringLiteral("@IPA明朝") : QStringLiteral("@ＭＳゴシック");
  op.font.sizePt = 1 + sizeByte % 40;
  op.font.bold = flags & 1;
  op.font.italic = flags & 2;
  op.font.underline = flags & 4;
  op.font.strikethru = flags & 8;
  cairo_t* cr = cairo_create(image);
  cairo_scale(cr, 200 / 210.0, 200 / 210.0);
  drawVerticalText(cr, op);
  cairo_destroy(cr);
  Document document;
  document.pages.push_back(Page{{op}});
  if (renderPdf(document).isEmpty()) std::abort();
  return 0;
}
